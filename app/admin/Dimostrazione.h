#pragma once

#include <QString>

// Fills an empty database with a believable clothing shop: company, three stores and the
// orders warehouse, operators, size tables, brands, categories, seasons, articles with their
// size/colour variants, and some weeks of purchases and sales posted as the shop would.
// Returns an error text, or empty when done; an archive that already has articles is left alone.
QString CreaNegozioDimostrativo(int articoli);
