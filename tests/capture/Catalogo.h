/*
 * Holds the exact texts the tests pick from the program's office, state and municipality lists; a
 * test chooses by shown text, while the rows it stores use the key noted beside each entry.
 */
#pragma once
// Catalogue entries the tests choose, with their keys.
#include <QString>

namespace prueba {

// Key 20 matches the stored agent's adscription and the office Mandatario writes to Aduanas_MM.
inline const QString kAduanaMexico = QStringLiteral("MEXICO, DISTRITO FEDERAL.");                // 20
inline const QString kAduanaManzanillo = QStringLiteral("MANZANILLO, MANZANILLO, COLIMA.");      // 16
inline const QString kAduanaTijuana = QStringLiteral("TIJUANA, TIJUANA, BAJA CALIFORNIA.");      // 40
inline const QString kAduanaLaredo = QStringLiteral("NUEVO LAREDO, NUEVO LAREDO, TAMAULIPAS.");  // 24
// The offices chosen as additional offices 1 to 3.
inline const QString kAduanasAdicionales[] = {kAduanaManzanillo, kAduanaTijuana, kAduanaLaredo};
inline const QString kCdMx = QString::fromUtf8("Ciudad de México");  // 09
// A municipality's note gives its state's key first, then its own: the rows stored elsewhere pair
// EntFed 09 with MDeleg 15, and 14 with 39.
inline const QString kCuauhtemoc = QString::fromUtf8("Cuauhtémoc");  // 09, 15
inline const QString kJalisco = QStringLiteral("Jalisco");           // 14
inline const QString kGuadalajara = QStringLiteral("Guadalajara");   // 14, 39

}  // namespace prueba
