#pragma once
// Names that "Finaliza" may meet in ENVIO beside the files it writes there for
// the agent 1234: the information file "1234.txt", the copy of the stored
// requirement file "AAAA800101AB1.REQ" and the hand-off "Borra.txt". The
// hidden temporary files of those three, left by a write cut short, go; every
// other name stays, however much it looks like one, for a person could have
// chosen it.
namespace prueba {

struct NombreEnEnvio {
    const char* nombre;
    bool queda;
};

inline constexpr const char* kPropiosEnEnvio[] = {"1234.txt", "AAAA800101AB1.REQ", "Borra.txt"};

inline constexpr NombreEnEnvio kNombresEnEnvio[] = {
    // Left by the file itself, by a copy, by the hand-off, and by the signing
    // library of earlier versions.
    {".1234.txt.kuptol-a8Zk3Q", false},
    {".1234.txt.kuptol-ZZZZZZ", false},
    {".AAAA800101AB1.REQ.kuptol-000000", false},
    {".Borra.txt.kuptol-Q1w2E3", false},
    {".1234.txt.firma-abcdef", false},
    {".1234.txt.firma-Q3kZ8a", false},
    // Left by the signing library while it signed the information file under
    // its temporary name.
    {"..1234.txt.kuptol-a8Zk3Q.kuptol-b7Yc2D", false},
    // A user's copies and notes.
    {"345.txt.backup", true},
    {"345.txt.bak", true},
    {"PEGJ800101AB1.REQ.copia1", true},
    {"notas.req.enero1", true},
    {"notas.req.123456", true},
    {"x.req.ABCDEF", true},
    {"5678.txt.abcdef", true},
    {"1234.TXT.backup", true},
    {"1234.txt.copia1", true},
    {"mi.req.enero1", true},
    {"foto.req.previo", true},
    {"notas.txt.backup", true},
    {"notas.txt", true},
    {"X.req", true},
    {"Borra.txt", true},
    // The names that earlier versions gave their temporary files: a person
    // could have chosen them too.
    {"1234.txt.Ab12Cd", true},
    {"AAAA800101AB1.REQ.x7Yb2c", true},
    {"GOMA750315XY2.req.000000", true},
    // Hidden temporary names of files the program does not write here.
    {".notas.firma-abcdef", true},
    {".5678.txt.kuptol-abc123", true},
    {".5678.txt.firma-abc123", true},
    {".notas.txt.kuptol-abc123", true},
    {".1234.TXT.kuptol-abc123", true},
    {".PEGJ800101AB1.REQ.kuptol-abc123", true},
    {".AAAA800101AB1.req.kuptol-abc123", true},
    // Near misses of the program's own.
    {"1234.txt.kuptol-a8Zk3Q", true},
    {".1234.txt.kuptol-a8Zk3", true},
    {".1234.txt.kuptol-a8Zk3Qx", true},
    {".1234.txt.kuptol-a8Zk3_", true},
    {".1234.txt.kuptol_a8Zk3Q", true},
    {"..1234.txt.kuptol-a8Zk3Q", true},
    {"..kuptol-a8Zk3Q", true},
    {"..1234.txt.kuptol-a8Zk3Q.firma-b7Yc2D", true},
    {"..1234.txt.kuptol-a8Zk3.kuptol-b7Yc2D", true},
    {"..5678.txt.kuptol-a8Zk3Q.kuptol-b7Yc2D", true},
    {".1234.txt.kuptol-a8Zk3Q.kuptol-b7Yc2D", true},
    {"...1234.txt.kuptol-a8Zk3Q.kuptol-b7Yc2D.kuptol-c1D2e3", true},
    {".1234.txt.a8Zk3Q", true},
    {"1234.txt.a8Zk3", true},
    {"X.req.a8Zk3Qx", true},
    {".X.req.a8Zk3Q", true},
    {".req.a8Zk3Q", true},
    {"1234.firma-a8Zk3Q", true},
    {"..firma-a8Zk3Q", true},
    {"1234.txt.firma-a8Zk3Q", true},
    {"AAAA800101AB1.REQ.x7Yb2_", true},
};

}  // namespace prueba
