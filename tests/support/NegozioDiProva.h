#pragma once

#include "tests/support/ArchivioDiProva.h"

#include <QMap>
#include <QStringList>

// A test database with warehouses loaded into the session, and small builders for articles,
// variants and the values a test checks.
class NegozioDiProva : public ArchivioDiProva {
protected:
    void SetUp() override;

    void creaMagazzini(const QStringList& sigle);
    void creaArticolo(const QString& codice, const QString& descrizione = {}, const QString& marca = {});
    qlonglong creaVariante(const QString& codice, int taglia, const QString& descrizioneTaglia, int colore = 0,
                           const QString& descrizioneColore = {}, const QString& codiceAlternativo = {});
    int giacenza(qlonglong barcode, int magazzino);
    // Qta, QtaA, QtaV, QtaO, QtaRB, QtaRF, QtaG of an article.
    QMap<QString, int> contatori(const QString& codice);
};
