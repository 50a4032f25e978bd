#pragma once

#include <QString>

class QWidget;

// "RICERCA CLIENTI": the partner whose name, holder, town, province, VAT number or tax code
// holds the key, chosen by the user (or at once when only one does). Empty when cancelled.
QString ScegliCliente(const QString& chiave, QWidget* parent = nullptr);
