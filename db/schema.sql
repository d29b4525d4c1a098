-- kuptol.mdb as it ships: the tables of the schema's edition 3.0 and the three
-- catalogues. Editions 3.5 and 4 upgrade it at their first start.
-- Columns stand in their stored order: readers take "select *" by position.
--
-- What the columns take, as the original engine's types did:
-- - Whole-number columns refuse values that are not numbers. A fractional
--   value is stored as the platform's whole-number conversion gives it
--   (halves to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, 12.7 -> 13),
--   so that what is stored is what is loaded: the build (tools/mkdb) adds to
--   every table a trigger that converts them after each insert.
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

