#pragma once

#include "db/Database.h"
#include "pdf/ApriDocumento.h"
#include "stock/Magazzini.h"
#include "tables/Azienda.h"
#include "tests/pdf/StrumentiPdf.h"
#include "tests/support/NegozioDiProva.h"

#include <QDate>
#include <QStringList>

// A shop with its company record and, as this workstation's, a store with an address: what every
// letterhead prints. Documents are handed to nobody; the files that would have opened are kept.
class NegozioIntestato : public NegozioDiProva {
protected:
    void SetUp() override
    {
        NegozioDiProva::SetUp();
        Esegui(QStringLiteral("UPDATE magaz SET Via = ?, Città = ?, Prov = ? WHERE Sigla = ?"),
               QVariantList{QStringLiteral("Via Po 2"), QStringLiteral("Lucca"), QStringLiteral("LU"), QStringLiteral("01")});
        CaricaMagazzini(sessione());
        ASSERT_EQ(SalvaIntestazione({{"Titol", "MODA SRL"}, {"Indiriz", "Via Roma 1"}, {"Cap", "55100"},
                                     {"Citta", "Lucca"}, {"Prov", "LU"}, {"Tel", "0583 111"}, {"Fax", "0583 222"},
                                     {"Piva", "01234567890"}, {"Sito", "www.moda.it"}, {"Mail", "info@moda.it"}}),
                  std::nullopt);
        sessione().NumeroPV = QStringLiteral("1");
        sessione().DataLavoro = QDate(2026, 12, 13);
        ImpostaApriDocumento([this](const QString& percorso) {
            aperti << percorso;
            return true;
        });
    }
    void TearDown() override
    {
        ImpostaApriDocumento({});
        NegozioDiProva::TearDown();
    }

    // The file written, valid and handed to the viewer.
    QString controllato(const FileScritto& file) { return controllato(file.percorso, file.errore); }
    QString controllato(const QString& percorso, const QString& errore = {})
    {
        EXPECT_FALSE(percorso.isEmpty()) << errore.toStdString();
        EXPECT_TRUE(PdfValido(percorso));
        EXPECT_EQ(aperti, QStringList{percorso});
        aperti.clear();
        return percorso;
    }

    QStringList aperti;
};
