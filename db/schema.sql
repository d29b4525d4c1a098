-- kuptol.mdb as it ships: the tables of the schema's edition 3.0 and the three
-- catalogues. Editions 3.5 and 4 upgrade it at their first start.
-- Columns stand in their stored order: readers take "select *" by position.
--
-- What the columns take, as the original engine's types did:
-- - Whole-number columns refuse values that are not numbers. A fractional
--   value is stored as the platform's whole-number conversion gives it
--   (halves to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, 12.7 -> 13),
--   by the triggers at the end, so that what is stored is what is loaded.
-- - Text columns refuse values longer than their entry boxes allow, and any
--   text that holds a NUL character: the engine's length() stops at a NUL, so
--   without it the limit would not count every character.
-- - Date columns hold "yyyy-mm-dd" and compare under the collation FECHA,
--   which the program's connection provides: a date handed over as
--   "dd/mm/yyyy" text compares as that same date.

CREATE TABLE AA (
    Patente      INTEGER CHECK (typeof(Patente) IN ('integer', 'real', 'null')),
    Nombre       TEXT CHECK (length(Nombre) <= 25 AND instr(CAST(Nombre AS BLOB), x'00') = 0),
    ApPaterno    TEXT CHECK (length(ApPaterno) <= 25 AND instr(CAST(ApPaterno AS BLOB), x'00') = 0),
    ApMaterno    TEXT CHECK (length(ApMaterno) <= 25 AND instr(CAST(ApMaterno AS BLOB), x'00') = 0),
    RFC          TEXT CHECK (length(RFC) <= 13 AND instr(CAST(RFC AS BLOB), x'00') = 0),
    CURP         TEXT CHECK (length(CURP) <= 18 AND instr(CAST(CURP AS BLOB), x'00') = 0),
    Autorizacion INTEGER CHECK (typeof(Autorizacion) IN ('integer', 'real', 'null')),
    Adscripcion  INTEGER CHECK (typeof(Adscripcion) IN ('integer', 'real', 'null'))
);

CREATE TABLE Domicilios_AA (
    Tipo_Dom INTEGER CHECK (typeof(Tipo_Dom) IN ('integer', 'real', 'null')),
    EntFed   TEXT CHECK (instr(CAST(EntFed AS BLOB), x'00') = 0),
    MDeleg   INTEGER CHECK (typeof(MDeleg) IN ('integer', 'real', 'null')),
    Calle    TEXT CHECK (length(Calle) <= 100 AND instr(CAST(Calle AS BLOB), x'00') = 0),
    NoExt    TEXT CHECK (length(NoExt) <= 10 AND instr(CAST(NoExt AS BLOB), x'00') = 0),
    NoInt    TEXT CHECK (length(NoInt) <= 10 AND instr(CAST(NoInt AS BLOB), x'00') = 0),
    Colonia  TEXT CHECK (length(Colonia) <= 100 AND instr(CAST(Colonia AS BLOB), x'00') = 0),
    CP       TEXT CHECK (length(CP) <= 5 AND instr(CAST(CP AS BLOB), x'00') = 0),
    Telefono TEXT CHECK (length(Telefono) <= 25 AND instr(CAST(Telefono AS BLOB), x'00') = 0),
    Fax      TEXT CHECK (length(Fax) <= 25 AND instr(CAST(Fax AS BLOB), x'00') = 0)
);

CREATE TABLE Mandatarios (
    CURP          TEXT CHECK (length(CURP) <= 18 AND instr(CAST(CURP AS BLOB), x'00') = 0),
    RFC           TEXT CHECK (length(RFC) <= 13 AND instr(CAST(RFC AS BLOB), x'00') = 0),
    Nombre        TEXT CHECK (length(Nombre) <= 25 AND instr(CAST(Nombre AS BLOB), x'00') = 0),
    ApPaterno     TEXT CHECK (length(ApPaterno) <= 25 AND instr(CAST(ApPaterno AS BLOB), x'00') = 0),
    ApMaterno     TEXT CHECK (length(ApMaterno) <= 25 AND instr(CAST(ApMaterno AS BLOB), x'00') = 0),
    Mandato       INTEGER CHECK (typeof(Mandato) IN ('integer', 'real', 'null')),
    Requerimiento TEXT CHECK (length(Requerimiento) <= 100 AND instr(CAST(Requerimiento AS BLOB), x'00') = 0),
    Acreditacion  INTEGER CHECK (typeof(Acreditacion) IN ('integer', 'real', 'null')),
    Operando      INTEGER CHECK (typeof(Operando) IN ('integer', 'real', 'null'))
);

CREATE TABLE Domicilios_MM (
    CURP     TEXT CHECK (length(CURP) <= 18 AND instr(CAST(CURP AS BLOB), x'00') = 0),
    EntFed   TEXT CHECK (instr(CAST(EntFed AS BLOB), x'00') = 0),
    MDeleg   INTEGER CHECK (typeof(MDeleg) IN ('integer', 'real', 'null')),
    Calle    TEXT CHECK (length(Calle) <= 100 AND instr(CAST(Calle AS BLOB), x'00') = 0),
    NoExt    TEXT CHECK (length(NoExt) <= 10 AND instr(CAST(NoExt AS BLOB), x'00') = 0),
    NoInt    TEXT CHECK (length(NoInt) <= 10 AND instr(CAST(NoInt AS BLOB), x'00') = 0),
    Colonia  TEXT CHECK (length(Colonia) <= 100 AND instr(CAST(Colonia AS BLOB), x'00') = 0),
    CP       TEXT CHECK (length(CP) <= 5 AND instr(CAST(CP AS BLOB), x'00') = 0),
    Telefono TEXT CHECK (length(Telefono) <= 25 AND instr(CAST(Telefono AS BLOB), x'00') = 0),
    Fax      TEXT CHECK (length(Fax) <= 25 AND instr(CAST(Fax AS BLOB), x'00') = 0),
    Tipo_Dom INTEGER CHECK (typeof(Tipo_Dom) IN ('integer', 'real', 'null'))
);

CREATE TABLE Aduanas_MM (
    CURP     TEXT CHECK (length(CURP) <= 18 AND instr(CAST(CURP AS BLOB), x'00') = 0),
    NoAduana INTEGER CHECK (typeof(NoAduana) IN ('integer', 'real', 'null'))
);

CREATE TABLE Pedimentos_MM (
    CURP          TEXT CHECK (length(CURP) <= 18 AND instr(CAST(CURP AS BLOB), x'00') = 0),
    NoAduana      INTEGER CHECK (typeof(NoAduana) IN ('integer', 'real', 'null')),
    NoPedimento   TEXT CHECK (length(NoPedimento) <= 10 AND instr(CAST(NoPedimento AS BLOB), x'00') = 0),
    FechPedimento DATE COLLATE FECHA CHECK (FechPedimento IS NULL OR date(FechPedimento) IS NOT NULL)
);

CREATE TABLE Historico_AA (
    RFC       TEXT CHECK (length(RFC) <= 13 AND instr(CAST(RFC AS BLOB), x'00') = 0),
    CURP      TEXT CHECK (length(CURP) <= 18 AND instr(CAST(CURP AS BLOB), x'00') = 0),
    Nombre    TEXT CHECK (length(Nombre) <= 25 AND instr(CAST(Nombre AS BLOB), x'00') = 0),
    ApPaterno TEXT CHECK (length(ApPaterno) <= 25 AND instr(CAST(ApPaterno AS BLOB), x'00') = 0),
    ApMaterno TEXT CHECK (length(ApMaterno) <= 25 AND instr(CAST(ApMaterno AS BLOB), x'00') = 0)
);

CREATE TABLE Periodos_H_AA (
    CURP     TEXT CHECK (length(CURP) <= 18 AND instr(CAST(CURP AS BLOB), x'00') = 0),
    NoAduana INTEGER CHECK (typeof(NoAduana) IN ('integer', 'real', 'null')),
    FechaIni DATE COLLATE FECHA CHECK (FechaIni IS NULL OR date(FechaIni) IS NOT NULL),
    FechaFin DATE COLLATE FECHA CHECK (FechaFin IS NULL OR date(FechaFin) IS NOT NULL)
);

CREATE TABLE Periodos_H_MM (
    CURP       TEXT CHECK (length(CURP) <= 18 AND instr(CAST(CURP AS BLOB), x'00') = 0),
    NoAduana   INTEGER CHECK (typeof(NoAduana) IN ('integer', 'real', 'null')),
    Patente_MM INTEGER CHECK (typeof(Patente_MM) IN ('integer', 'real', 'null')),
    FechaIni   DATE COLLATE FECHA CHECK (FechaIni IS NULL OR date(FechaIni) IS NOT NULL),
    FechaFin   DATE COLLATE FECHA CHECK (FechaFin IS NULL OR date(FechaFin) IS NOT NULL)
);

-- Catalogues, read only.
CREATE TABLE Aduanas (
    cveAduana INTEGER,
    Aduana    TEXT
);

CREATE TABLE EntFed (
    cveEntFed TEXT,
    NomEntFed TEXT
);

CREATE TABLE MpioDeleg (
    cveEntFed    TEXT,
    cveMpioDeleg INTEGER,
    NomMpioDeleg TEXT
);

-- Fractional values in whole-number columns, after each insert and update:
-- round(x) takes halves away from zero, so a half goes to 2 * round(x / 2),
-- the even neighbour.

CREATE TRIGGER AA_EnterosAlta AFTER INSERT ON AA
WHEN typeof(NEW.Patente) = 'real' OR typeof(NEW.Autorizacion) = 'real' OR typeof(NEW.Adscripcion) = 'real' BEGIN
  UPDATE AA SET
    Patente = CASE WHEN Patente - CAST(Patente AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(Patente / 2) AS INTEGER)
        ELSE CAST(round(Patente) AS INTEGER) END,
    Autorizacion = CASE WHEN Autorizacion - CAST(Autorizacion AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(Autorizacion / 2) AS INTEGER)
        ELSE CAST(round(Autorizacion) AS INTEGER) END,
    Adscripcion = CASE WHEN Adscripcion - CAST(Adscripcion AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(Adscripcion / 2) AS INTEGER)
        ELSE CAST(round(Adscripcion) AS INTEGER) END
  WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER AA_EnterosCambio AFTER UPDATE OF Patente, Autorizacion, Adscripcion ON AA
WHEN typeof(NEW.Patente) = 'real' OR typeof(NEW.Autorizacion) = 'real' OR typeof(NEW.Adscripcion) = 'real' BEGIN
  UPDATE AA SET
    Patente = CASE WHEN Patente - CAST(Patente AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(Patente / 2) AS INTEGER)
        ELSE CAST(round(Patente) AS INTEGER) END,
    Autorizacion = CASE WHEN Autorizacion - CAST(Autorizacion AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(Autorizacion / 2) AS INTEGER)
        ELSE CAST(round(Autorizacion) AS INTEGER) END,
    Adscripcion = CASE WHEN Adscripcion - CAST(Adscripcion AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(Adscripcion / 2) AS INTEGER)
        ELSE CAST(round(Adscripcion) AS INTEGER) END
  WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Domicilios_AA_EnterosAlta AFTER INSERT ON Domicilios_AA
WHEN typeof(NEW.Tipo_Dom) = 'real' OR typeof(NEW.MDeleg) = 'real' BEGIN
  UPDATE Domicilios_AA SET
    Tipo_Dom = CASE WHEN Tipo_Dom - CAST(Tipo_Dom AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(Tipo_Dom / 2) AS INTEGER)
        ELSE CAST(round(Tipo_Dom) AS INTEGER) END,
    MDeleg = CASE WHEN MDeleg - CAST(MDeleg AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(MDeleg / 2) AS INTEGER)
        ELSE CAST(round(MDeleg) AS INTEGER) END
  WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Domicilios_AA_EnterosCambio AFTER UPDATE OF Tipo_Dom, MDeleg ON Domicilios_AA
WHEN typeof(NEW.Tipo_Dom) = 'real' OR typeof(NEW.MDeleg) = 'real' BEGIN
  UPDATE Domicilios_AA SET
    Tipo_Dom = CASE WHEN Tipo_Dom - CAST(Tipo_Dom AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(Tipo_Dom / 2) AS INTEGER)
        ELSE CAST(round(Tipo_Dom) AS INTEGER) END,
    MDeleg = CASE WHEN MDeleg - CAST(MDeleg AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(MDeleg / 2) AS INTEGER)
        ELSE CAST(round(MDeleg) AS INTEGER) END
  WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Mandatarios_EnterosAlta AFTER INSERT ON Mandatarios
WHEN typeof(NEW.Mandato) = 'real' OR typeof(NEW.Acreditacion) = 'real' OR typeof(NEW.Operando) = 'real' BEGIN
  UPDATE Mandatarios SET
    Mandato = CASE WHEN Mandato - CAST(Mandato AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(Mandato / 2) AS INTEGER)
        ELSE CAST(round(Mandato) AS INTEGER) END,
    Acreditacion = CASE WHEN Acreditacion - CAST(Acreditacion AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(Acreditacion / 2) AS INTEGER)
        ELSE CAST(round(Acreditacion) AS INTEGER) END,
    Operando = CASE WHEN Operando - CAST(Operando AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(Operando / 2) AS INTEGER)
        ELSE CAST(round(Operando) AS INTEGER) END
  WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Mandatarios_EnterosCambio AFTER UPDATE OF Mandato, Acreditacion, Operando ON Mandatarios
WHEN typeof(NEW.Mandato) = 'real' OR typeof(NEW.Acreditacion) = 'real' OR typeof(NEW.Operando) = 'real' BEGIN
  UPDATE Mandatarios SET
    Mandato = CASE WHEN Mandato - CAST(Mandato AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(Mandato / 2) AS INTEGER)
        ELSE CAST(round(Mandato) AS INTEGER) END,
    Acreditacion = CASE WHEN Acreditacion - CAST(Acreditacion AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(Acreditacion / 2) AS INTEGER)
        ELSE CAST(round(Acreditacion) AS INTEGER) END,
    Operando = CASE WHEN Operando - CAST(Operando AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(Operando / 2) AS INTEGER)
        ELSE CAST(round(Operando) AS INTEGER) END
  WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Domicilios_MM_EnterosAlta AFTER INSERT ON Domicilios_MM
WHEN typeof(NEW.MDeleg) = 'real' OR typeof(NEW.Tipo_Dom) = 'real' BEGIN
  UPDATE Domicilios_MM SET
    MDeleg = CASE WHEN MDeleg - CAST(MDeleg AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(MDeleg / 2) AS INTEGER)
        ELSE CAST(round(MDeleg) AS INTEGER) END,
    Tipo_Dom = CASE WHEN Tipo_Dom - CAST(Tipo_Dom AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(Tipo_Dom / 2) AS INTEGER)
        ELSE CAST(round(Tipo_Dom) AS INTEGER) END
  WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Domicilios_MM_EnterosCambio AFTER UPDATE OF MDeleg, Tipo_Dom ON Domicilios_MM
WHEN typeof(NEW.MDeleg) = 'real' OR typeof(NEW.Tipo_Dom) = 'real' BEGIN
  UPDATE Domicilios_MM SET
    MDeleg = CASE WHEN MDeleg - CAST(MDeleg AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(MDeleg / 2) AS INTEGER)
        ELSE CAST(round(MDeleg) AS INTEGER) END,
    Tipo_Dom = CASE WHEN Tipo_Dom - CAST(Tipo_Dom AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(Tipo_Dom / 2) AS INTEGER)
        ELSE CAST(round(Tipo_Dom) AS INTEGER) END
  WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Aduanas_MM_EnterosAlta AFTER INSERT ON Aduanas_MM
WHEN typeof(NEW.NoAduana) = 'real' BEGIN
  UPDATE Aduanas_MM SET
    NoAduana = CASE WHEN NoAduana - CAST(NoAduana AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(NoAduana / 2) AS INTEGER)
        ELSE CAST(round(NoAduana) AS INTEGER) END
  WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Aduanas_MM_EnterosCambio AFTER UPDATE OF NoAduana ON Aduanas_MM
WHEN typeof(NEW.NoAduana) = 'real' BEGIN
  UPDATE Aduanas_MM SET
    NoAduana = CASE WHEN NoAduana - CAST(NoAduana AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(NoAduana / 2) AS INTEGER)
        ELSE CAST(round(NoAduana) AS INTEGER) END
  WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Pedimentos_MM_EnterosAlta AFTER INSERT ON Pedimentos_MM
WHEN typeof(NEW.NoAduana) = 'real' BEGIN
  UPDATE Pedimentos_MM SET
    NoAduana = CASE WHEN NoAduana - CAST(NoAduana AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(NoAduana / 2) AS INTEGER)
        ELSE CAST(round(NoAduana) AS INTEGER) END
  WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Pedimentos_MM_EnterosCambio AFTER UPDATE OF NoAduana ON Pedimentos_MM
WHEN typeof(NEW.NoAduana) = 'real' BEGIN
  UPDATE Pedimentos_MM SET
    NoAduana = CASE WHEN NoAduana - CAST(NoAduana AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(NoAduana / 2) AS INTEGER)
        ELSE CAST(round(NoAduana) AS INTEGER) END
  WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Periodos_H_AA_EnterosAlta AFTER INSERT ON Periodos_H_AA
WHEN typeof(NEW.NoAduana) = 'real' BEGIN
  UPDATE Periodos_H_AA SET
    NoAduana = CASE WHEN NoAduana - CAST(NoAduana AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(NoAduana / 2) AS INTEGER)
        ELSE CAST(round(NoAduana) AS INTEGER) END
  WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Periodos_H_AA_EnterosCambio AFTER UPDATE OF NoAduana ON Periodos_H_AA
WHEN typeof(NEW.NoAduana) = 'real' BEGIN
  UPDATE Periodos_H_AA SET
    NoAduana = CASE WHEN NoAduana - CAST(NoAduana AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(NoAduana / 2) AS INTEGER)
        ELSE CAST(round(NoAduana) AS INTEGER) END
  WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Periodos_H_MM_EnterosAlta AFTER INSERT ON Periodos_H_MM
WHEN typeof(NEW.NoAduana) = 'real' OR typeof(NEW.Patente_MM) = 'real' BEGIN
  UPDATE Periodos_H_MM SET
    NoAduana = CASE WHEN NoAduana - CAST(NoAduana AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(NoAduana / 2) AS INTEGER)
        ELSE CAST(round(NoAduana) AS INTEGER) END,
    Patente_MM = CASE WHEN Patente_MM - CAST(Patente_MM AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(Patente_MM / 2) AS INTEGER)
        ELSE CAST(round(Patente_MM) AS INTEGER) END
  WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Periodos_H_MM_EnterosCambio AFTER UPDATE OF NoAduana, Patente_MM ON Periodos_H_MM
WHEN typeof(NEW.NoAduana) = 'real' OR typeof(NEW.Patente_MM) = 'real' BEGIN
  UPDATE Periodos_H_MM SET
    NoAduana = CASE WHEN NoAduana - CAST(NoAduana AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(NoAduana / 2) AS INTEGER)
        ELSE CAST(round(NoAduana) AS INTEGER) END,
    Patente_MM = CASE WHEN Patente_MM - CAST(Patente_MM AS INTEGER) IN (0.5, -0.5) THEN 2 * CAST(round(Patente_MM / 2) AS INTEGER)
        ELSE CAST(round(Patente_MM) AS INTEGER) END
  WHERE rowid = NEW.rowid;
END;
