#pragma once

#include <QString>
#include <optional>

// Only the first ten warehouses have a quantity column in the variant table.
constexpr int NumeroColonneMagazzino = 10;

// The column of a warehouse number, from a fixed list; empty past the tenth.
QString ColonnaMagazzino(int numero);

// The position of the first warehouse with that code in the session's list. A code that
// names no warehouse has no number: postings then change no variant column.
std::optional<int> NumeroMagazzino(const QString& sigla);

// What waits in the orders warehouse is ordered, not in stock: every other warehouse counts in an
// article's stock. A blank setting means the shop keeps no orders warehouse.
bool ContaNellaGiacenza(const QString& sigla, const QString& magazzinoOrdini);

// The ten quantity columns of a variant, an empty one read as 0, for a SELECT: "COALESCE(MG000, 0), ...".
QString ColonneGiacenza();

// The warehouse an article's store (its PuntoV) names, as "code - description": the warehouse
// with that code, else the one at the position its number gives (0 for no number). The text
// itself when neither exists.
QString MagazzinoDiOrigine(const QString& puntoV);
