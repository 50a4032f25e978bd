/*
 * Builds the categories screen on top of the generic lookup table for "Catego", adding one row
 * with a "from" category field, a "to" category field, a read-only progress field and three
 * buttons. Double-clicking a grid row copies that row's Codice into the "from" field. CONVERTE
 * moves the "from" category to the "to" one and shows how many were moved. WEB writes the
 * categories export file, and STAMPA prints a snapshot of the window. Database errors from
 * converting or exporting are caught and shown in a message, so the screen stays open.
 */
#include "tables/screens/Catego.h"

#include "db/Database.h"
#include "tables/Categorie.h"
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QLineEdit* campo(const QString& etichetta, QWidget* padre, QHBoxLayout* riga)
{
    QLabel* l = nullptr;
    // The label comes back through the out pointer and goes into the row before its field.
    QLineEdit* c = CampoConEtichetta(etichetta, padre, &l);
    riga->addWidget(l);
    riga->addWidget(c);
    return c;
}

QPushButton* pulsante(const QString& didascalia, QWidget* padre, QHBoxLayout* riga)
{
    QPushButton* b = Pulsante(didascalia, padre);
    riga->addWidget(b);
    return b;
}

} // namespace

Catego::Catego(QWidget* parent) : TabellaAnagrafica(*Descrittore(QStringLiteral("Catego")), parent)
{
    auto* riga = new QHBoxLayout;
    da_ = campo(QStringLiteral("Da categoria:"), this, riga);
    a_ = campo(QStringLiteral("A categoria:"), this, riga);
    avanzamento_ = campo(QStringLiteral("Avanzamento:"), this, riga);
    // Only converte writes to this field, so the user cannot edit it.
    avanzamento_->setReadOnly(true);
    connect(pulsante(QStringLiteral("&CONVERTE"), this, riga), &QPushButton::clicked, this, &Catego::converte);
    connect(pulsante(QStringLiteral("&WEB"), this, riga), &QPushButton::clicked, this, &Catego::web);
    connect(pulsante(QStringLiteral("STAMPA"), this, riga), &QPushButton::clicked, this, &Catego::stampa);
    zonaExtra()->addLayout(riga);
    connect(griglia(), &QTableView::doubleClicked, this, [this](const QModelIndex& indice) {
        // The column index comes from the column named Codice, not from the clicked cell, so a
        // double click on any cell of the row fills the field with the code.
        da_->setText(modello()->index(indice.row(), colonna(QStringLiteral("Codice"))).data().toString());
    });
}

void Catego::converte()
{
    // The "from" text is checked after trimming and the "to" text as typed; if either is empty,
    // nothing runs and the progress field keeps its old text.
    if (da_->text().trimmed().isEmpty() || a_->text().isEmpty())
        return;
    try {
        const qlonglong spostati = ConvertiCategoria(da_->text(), a_->text());
        // The single count fills both placeholders, so 12 moved articles show as "12/12".
        avanzamento_->setText(QStringLiteral("%1/%1").arg(spostati));
    } catch (const ErroreDatabase& e) {
        ShowChoice(QStringLiteral("IMPOSSIBILE CONVERTIRE LA CATEGORIA: ") + e.testo);
    }
}

void Catego::web()
{
    try {
        // An empty returned string means the export went through; any other text is shown to the
        // user as it is.
        const QString errore = EsportaCategorieWeb(FileCategorieWeb());
        if (!errore.isEmpty())
            ShowChoice(errore);
    } catch (const ErroreDatabase& e) {
        ShowChoice(QStringLiteral("IMPOSSIBILE LEGGERE LE CATEGORIE: ") + e.testo);
    }
}

void Catego::stampa()
{
    // Without a default printer the method stops before a QPrinter or QPainter is made.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        ShowChoice(QStringLiteral("NESSUNA STAMPANTE PREDEFINITA: IMPOSSIBILE STAMPARE"));
        return;
    }
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setPageOrientation(QPageLayout::Landscape);
    const QPixmap immagine = grab();
    QPainter pittore(&stampante);
    const QRect pagina = pittore.viewport();
    // The image is scaled by the smaller of the two ratios, so proportions are kept: a 1000x500
    // snapshot on a 4000x3000 viewport is scaled by 4 to 4000x2000.
    const QSize misura = immagine.size().scaled(pagina.size(), Qt::KeepAspectRatio);
    // The page is finished when the painter goes out of scope at the end of the method and ends
    // painting.
    pittore.drawPixmap(QRect(pagina.topLeft(), misura), immagine);
}
