-- kuptol.mdb as it ships: the tables of the schema's edition 3.0 and the three
-- catalogues. Editions 3.5 and 4 upgrade it at their first start.
-- Columns stand in their stored order: readers take "select *" by position.
-- Whole-number columns refuse values that are not numbers, and text columns
-- refuse values longer than their entry boxes allow.

CREATE TABLE AA (
    Patente      INTEGER CHECK (typeof(Patente) IN ('integer', 'real', 'null')),
    Nombre       TEXT CHECK (length(Nombre) <= 25),
    ApPaterno    TEXT CHECK (length(ApPaterno) <= 25),
    ApMaterno    TEXT CHECK (length(ApMaterno) <= 25),
    RFC          TEXT CHECK (length(RFC) <= 13),
    CURP         TEXT CHECK (length(CURP) <= 18),
    Autorizacion INTEGER CHECK (typeof(Autorizacion) IN ('integer', 'real', 'null')),
    Adscripcion  INTEGER CHECK (typeof(Adscripcion) IN ('integer', 'real', 'null'))
);

CREATE TABLE Domicilios_AA (
    Tipo_Dom INTEGER CHECK (typeof(Tipo_Dom) IN ('integer', 'real', 'null')),
    EntFed   TEXT CHECK (length(EntFed) <= 2),
    MDeleg   INTEGER CHECK (typeof(MDeleg) IN ('integer', 'real', 'null')),
    Calle    TEXT CHECK (length(Calle) <= 100),
    NoExt    TEXT CHECK (length(NoExt) <= 10),
    NoInt    TEXT CHECK (length(NoInt) <= 10),
    Colonia  TEXT CHECK (length(Colonia) <= 100),
    CP       TEXT CHECK (length(CP) <= 5),
    Telefono TEXT CHECK (length(Telefono) <= 25),
    Fax      TEXT CHECK (length(Fax) <= 25)
);

CREATE TABLE Mandatarios (
    CURP          TEXT CHECK (length(CURP) <= 18),
    RFC           TEXT CHECK (length(RFC) <= 13),
    Nombre        TEXT CHECK (length(Nombre) <= 25),
    ApPaterno     TEXT CHECK (length(ApPaterno) <= 25),
    ApMaterno     TEXT CHECK (length(ApMaterno) <= 25),
    Mandato       INTEGER CHECK (typeof(Mandato) IN ('integer', 'real', 'null')),
    Requerimiento TEXT CHECK (length(Requerimiento) <= 100),
    Acreditacion  INTEGER CHECK (typeof(Acreditacion) IN ('integer', 'real', 'null')),
    Operando      INTEGER CHECK (typeof(Operando) IN ('integer', 'real', 'null'))
);

CREATE TABLE Domicilios_MM (
    CURP     TEXT CHECK (length(CURP) <= 18),
    EntFed   TEXT CHECK (length(EntFed) <= 2),
    MDeleg   INTEGER CHECK (typeof(MDeleg) IN ('integer', 'real', 'null')),
    Calle    TEXT CHECK (length(Calle) <= 100),
    NoExt    TEXT CHECK (length(NoExt) <= 10),
    NoInt    TEXT CHECK (length(NoInt) <= 10),
    Colonia  TEXT CHECK (length(Colonia) <= 100),
    CP       TEXT CHECK (length(CP) <= 5),
    Telefono TEXT CHECK (length(Telefono) <= 25),
    Fax      TEXT CHECK (length(Fax) <= 25),
    Tipo_Dom INTEGER CHECK (typeof(Tipo_Dom) IN ('integer', 'real', 'null'))
);

CREATE TABLE Aduanas_MM (
    CURP     TEXT CHECK (length(CURP) <= 18),
    NoAduana INTEGER CHECK (typeof(NoAduana) IN ('integer', 'real', 'null'))
);

CREATE TABLE Pedimentos_MM (
    CURP          TEXT CHECK (length(CURP) <= 18),
    NoAduana      INTEGER CHECK (typeof(NoAduana) IN ('integer', 'real', 'null')),
    NoPedimento   TEXT CHECK (length(NoPedimento) <= 10),
    FechPedimento DATE CHECK (FechPedimento IS NULL OR date(FechPedimento) IS NOT NULL)
);

CREATE TABLE Historico_AA (
    RFC       TEXT CHECK (length(RFC) <= 13),
    CURP      TEXT CHECK (length(CURP) <= 18),
    Nombre    TEXT CHECK (length(Nombre) <= 25),
    ApPaterno TEXT CHECK (length(ApPaterno) <= 25),
    ApMaterno TEXT CHECK (length(ApMaterno) <= 25)
);

CREATE TABLE Periodos_H_AA (
    CURP     TEXT CHECK (length(CURP) <= 18),
    NoAduana INTEGER CHECK (typeof(NoAduana) IN ('integer', 'real', 'null')),
    FechaIni DATE CHECK (FechaIni IS NULL OR date(FechaIni) IS NOT NULL),
    FechaFin DATE CHECK (FechaFin IS NULL OR date(FechaFin) IS NOT NULL)
);

CREATE TABLE Periodos_H_MM (
    CURP       TEXT CHECK (length(CURP) <= 18),
    NoAduana   INTEGER CHECK (typeof(NoAduana) IN ('integer', 'real', 'null')),
    Patente_MM INTEGER CHECK (typeof(Patente_MM) IN ('integer', 'real', 'null')),
    FechaIni   DATE CHECK (FechaIni IS NULL OR date(FechaIni) IS NOT NULL),
    FechaFin   DATE CHECK (FechaFin IS NULL OR date(FechaFin) IS NOT NULL)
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
