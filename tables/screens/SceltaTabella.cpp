/*
 * Builds the Tabelle chooser as a two-column grid of buttons, each running its own action. Most
 * buttons open a table screen through apri, which keeps at most one live window per key and brings
 * it forward when asked again. One button runs the VAT rate change: it asks for the old rate, the
 * new rate and whether sale prices change too. The last button closes the chooser with accept, and
 * the table screens stay open beside it.
 */
#include "tables/screens/SceltaTabella.h"

#include "core/Testo.h"
#include "db/Database.h"
#include "tables/CambioAliquota.h"
#include "tables/Descrittori.h"
#include "tables/screens/Catego.h"
#include "ui/screens/TabellaAnagrafica.h"
#include "ui/Apertura.h"
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"

#include <QGridLayout>
#include <QPushButton>

SceltaTabella::SceltaTabella(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("SceltaTabella"));
    setWindowTitle(QStringLiteral("Tabelle"));
    setAccessibleName(windowTitle());

    // Captions keep their & mnemonics. apriTabella uses the table name both as its key in aperte_
    // and to look up the descriptor. Catego, Venditore and TabTaglie use keys of their own.
    const QList<std::pair<QString, std::function<void()>>> voci = {
        {"&Banche", [this] { apriTabella("Banca"); }},
        {"Categorie &Merce", [this] { apri(QStringLiteral("Catego"), [this] { return new Catego(this); }); }},
        {"&Causali Magazzino", [this] { apriTabella("Causal"); }},
        {"&Causali Contabili", [this] { apriTabella("Form5"); }},
        {"C&orrieri", [this] { apriTabella("Corr"); }},
        {"Marc&he", [this] { apriTabella("Marc"); }},
        {"&Gestione Cassa", [] { ShowChoice(QStringLiteral("LA FUNZIONE GESTIONE CASSA NON E' ANCORA DISPONIBILE IN QUESTA VERSIONE")); }},
        {"M&atricole", [this] { apriTabella("Form1"); }},
        {"Operatori", [this] { apri(QStringLiteral("Venditore"), [this] { return CreaFinestra(Finestra::Venditori, this); }); }},
        {"&Taglie && Colori", [this] { apri(QStringLiteral("TabTaglie"), [this] { return CreaFinestra(Finestra::TabellaTaglie, this); }); }},
        {"Magazzini", [this] { apriTabella("Magazzin"); }},
        {"Stagione", [this] { apriTabella("Stagione"); }},
        {"&Pagamenti", [this] { apriTabella("Pagame"); }},
        {"Cambio Automatico Aliquota Iva", [this] { cambiaAliquota(); }},
        {"&Vestibilità", [this] { apriTabella("UDB"); }},
        {"Campa&gne", [this] { apriTabella("Campagna"); }},
        {"M e n ù", [this] { accept(); }},
    };
    auto* layout = new QGridLayout(this);
    for (int i = 0; i < voci.size(); ++i) {
        QPushButton* b = Pulsante(voci[i].first, this);
        b->setMinimumHeight(36);
        connect(b, &QPushButton::clicked, this, voci[i].second);
        // Two buttons per row, in list order. The sixth entry (index 5, Marche) lands at row 2,
        // column 1. The seventeenth, the menu button, sits alone at row 8, column 0.
        layout->addWidget(b, i / 2, i % 2);
    }
}

void SceltaTabella::apri(const QString& chiave, const std::function<QDialog*()>& crea)
{
    // aperte_ holds QPointers, which turn null once their dialog is deleted. Because of
    // WA_DeleteOnClose, a closed screen reads as absent here and is built anew. One still open is
    // only shown and raised.
    QDialog* finestra = aperte_.value(chiave);
    if (!finestra) {
        finestra = crea();
        // A factory that yields nothing leaves aperte_ untouched and shows no window.
        if (!finestra)
            return;
        finestra->setAttribute(Qt::WA_DeleteOnClose);
        aperte_.insert(chiave, finestra);
    }
    finestra->show();
    finestra->raise();
    finestra->activateWindow();
}

void SceltaTabella::apriTabella(const QString& nome)
{
    apri(nome, [this, nome] { return new TabellaAnagrafica(*Descrittore(nome), this); });
}

void SceltaTabella::cambiaAliquota()
{
    const QString vecchia = AskValue(QString(), QStringLiteral("Digitare l'aliquota da modificare"), QStringLiteral("21")).trimmed();
    // An empty or all-blank answer stops here, before the new rate is asked and before anything
    // changes.
    if (vecchia.isEmpty())
        return;
    const QString nuova = AskValue(QString(), QStringLiteral("Digitare la nuova aliquota"), QStringLiteral("22")).trimmed();
    if (nuova.isEmpty())
        return;
    // prezzi is true only when ShowChoice returns 1.
    const bool prezzi = ShowChoice(QStringLiteral("Vuoi cambiare il prezzo di vendita\nAttenzione operazione non annullabile....."),
                                   QStringLiteral("SI"), QStringLiteral("NO")) == 1;
    try {
        // Rates that are not numbers come back as an outcome, not an exception, and each gets its
        // own message; Fatto shows nothing. A database error is caught below and its text is shown
        // after a fixed prefix.
        switch (CambiaAliquotaIva(vecchia, nuova, prezzi)) {
        case EsitoCambioAliquota::Fatto:
            break;
        case EsitoCambioAliquota::VecchiaNonValida:
            ShowChoice(QStringLiteral("L'ALIQUOTA DA MODIFICARE NON E' UN NUMERO: NESSUNA MODIFICA"));
            break;
        case EsitoCambioAliquota::NuovaNonValida:
            ShowChoice(QStringLiteral("LA NUOVA ALIQUOTA NON E' UN NUMERO: NESSUNA MODIFICA"));
            break;
        }
    } catch (const ErroreDatabase& e) {
        ShowChoice(QStringLiteral("IMPOSSIBILE CAMBIARE L'ALIQUOTA: ") + e.testo);
    }
}
