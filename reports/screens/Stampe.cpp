/*
 * Builds the Stampe dialog: eight checkable lists filled from the archive, a period, a price
 * choice, option boxes and one button per report or clean-up. selezione() and opzioni() read the
 * controls only when a report runs, so each run uses the checks of that moment. esegui() wraps
 * every report with a wait cursor, a cancellable progress dialog and the bar at the bottom, and
 * hands database errors to RiprendiDopoErrore. The caption constants double as map keys and
 * accessible names, so renaming one changes every lookup made with it.
 */
#include "reports/screens/Stampe.h"

#include "core/Sessione.h"
#include "db/Database.h"
#include "reports/ArticoliMovimentati.h"
#include "reports/AzzeraArticoli.h"
#include "reports/EsportaArticoli.h"
#include "reports/Inventario.h"
#include "reports/Ricavi.h"
#include "reports/StampaArrivi.h"
#include "tables/Azienda.h"
#include "ui/Applicazione.h"
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString Fornitore = QStringLiteral("Fornitore:");
const QString Marche = QStringLiteral("Marche:");
const QString Categorie = QStringLiteral("Categorie:");
const QString Vestibilita = QStringLiteral("Vestibilità:");
const QString PuntoVendita = QStringLiteral("Punto Vendita:");
const QString Stagione = QStringLiteral("Stagione:");
const QString Operatore = QStringLiteral("Operatore:");
const QString Collocazione = QStringLiteral("Collocazione:");
// This order sets each list's place in the grid, four lists per band.
const QStringList Elenchi = {Fornitore, Marche, Categorie, Vestibilita, PuntoVendita, Stagione, Operatore, Collocazione};

const QString Excel = QStringLiteral("Esporta in Excel");
const QString DettaglioTaglie = QStringLiteral("Dettaglio Taglie");
const QString SoloEsistenti = QStringLiteral("Solo Esistenti");
const QString StampaSintesi = QStringLiteral("Stampa Sintesi");
const QString Mensile = QStringLiteral("Mensile");
const QString InventarioVendita = QStringLiteral("Inventario / Vendita");
const QString SottoScorta = QStringLiteral("Sotto scorta");
const QString EsistenzaMinore = QStringLiteral("Esistenza < 1");
const QString Articoli = QStringLiteral("Articoli");

// The open end of the period: the date fields show "TUTTI" there.
const QDate Aperta(1900, 1, 1);

// opzioni() casts the selected index straight to PrezzoStampato, so this order must match that
// enum.
const QStringList Prezzi = {QStringLiteral("Listino 1"), QStringLiteral("Listino 2"), QStringLiteral("Listino 3"),
                            QStringLiteral("Listino 4"), QStringLiteral("List.Ufficiale"), QStringLiteral("Acquisto")};

// Reads only top-level items. With nothing checked the list is empty.
QStringList spuntati(const QTreeWidget* elenco)
{
    QStringList valori;
    for (int i = 0; i < elenco->topLevelItemCount(); ++i)
        if (elenco->topLevelItem(i)->checkState(0) == Qt::Checked)
            valori << elenco->topLevelItem(i)->text(0);
    return valori;
}

// Clearing first keeps a refill from duplicating entries. Every item starts unchecked, so a refill
// also drops the user's earlier checks.
void riempi(QTreeWidget* elenco, const QStringList& valori)
{
    elenco->clear();
    for (const QString& v : valori) {
        auto* voce = new QTreeWidgetItem(elenco, {v});
        voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
        voce->setCheckState(0, Qt::Unchecked);
    }
}

// A field left at Aperta becomes a null QDate, which reaches the reports as an open bound.
QDate letta(const QDateEdit* campo)
{
    return campo->date() == Aperta ? QDate() : campo->date();
}

// Ignores case and surrounding spaces. Empty, "0", "FALSE" and "FALSO" are off; anything else,
// such as "1" or "SI", is on.
bool flagAcceso(const QString& valore)
{
    const QString v = valore.trimmed().toUpper();
    return !v.isEmpty() && v != QLatin1String("0") && v != QLatin1String("FALSE") && v != QLatin1String("FALSO");
}

} // namespace

// The zones must exist before riempiElenchi, which fills the lists that zonaElenchi put into
// elenchi_.
stampe::stampe(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Stampe"));
    setObjectName(QStringLiteral("stampe"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(zonaElenchi());
    layout->addWidget(zonaOpzioni());
    layout->addWidget(zonaPulsanti());
    barra_ = new QProgressBar(this);
    barra_->setAccessibleName(QStringLiteral("Avanzamento"));
    barra_->setValue(0);
    layout->addWidget(barra_);
    riempiElenchi();
    if (!elenchi_.isEmpty())
        elenchi_.value(Fornitore)->setFocus();
}

QWidget* stampe::zonaElenchi()
{
    auto* zona = new QWidget(this);
    auto* griglia = new QGridLayout(zona);
    for (int i = 0; i < Elenchi.size(); ++i) {
        const QString& didascalia = Elenchi[i];
        auto* etichetta = new QLabel(didascalia, zona);
        auto* elenco = new QTreeWidget(zona);
        elenco->setHeaderHidden(true);
        elenco->setRootIsDecorated(false);
        elenco->setAccessibleName(didascalia);
        elenco->setObjectName(didascalia);
        etichetta->setBuddy(elenco);
        auto* tutti = Pulsante(QStringLiteral("TUTTI"), zona);
        tutti->setAccessibleDescription(didascalia);
        connect(tutti, &QPushButton::clicked, this, [elenco] {
            for (int r = 0; r < elenco->topLevelItemCount(); ++r)
                elenco->topLevelItem(r)->setCheckState(0, Qt::Checked);
        });
        // Each list takes three rows (label, list, TUTTI button) and each band holds four lists.
        // For example, i = 5 goes to rows 3 to 5 in column 1.
        const int riga = (i / 4) * 3;
        const int colonna = i % 4;
        griglia->addWidget(etichetta, riga, colonna);
        griglia->addWidget(elenco, riga + 1, colonna);
        griglia->addWidget(tutti, riga + 2, colonna);
        elenchi_.insert(didascalia, elenco);
        tutti_.insert(didascalia, tutti);
    }
    return zona;
}

QWidget* stampe::zonaOpzioni()
{
    auto* zona = new QWidget(this);
    auto* griglia = new QGridLayout(zona);
    // With the minimum set to Aperta and the special value text set, a field at Aperta shows
    // "TUTTI". The label goes at colonna and the field at colonna + 1.
    const auto campoData = [&](const QString& didascalia, const QDate& iniziale, int colonna) {
        auto* etichetta = new QLabel(didascalia, zona);
        auto* campo = new QDateEdit(zona);
        campo->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        campo->setCalendarPopup(true);
        campo->setMinimumDate(Aperta);
        campo->setSpecialValueText(QStringLiteral("TUTTI"));
        campo->setDate(iniziale);
        campo->setAccessibleName(didascalia.trimmed());
        etichetta->setBuddy(campo);
        griglia->addWidget(etichetta, 0, colonna);
        griglia->addWidget(campo, 0, colonna + 1);
        return campo;
    };
    // The period defaults to the first day of the current year through the session's working date,
    // or today when that date is not valid.
    dal_ = campoData(QStringLiteral("Dal:"), QDate(QDate::currentDate().year(), 1, 1), 0);
    al_ = campoData(QStringLiteral(" al:"), sessione().DataLavoro.isValid() ? sessione().DataLavoro : QDate::currentDate(), 2);
    auto* tutteLeDate = Pulsante(QStringLiteral("TUTTI"), zona);
    tutteLeDate->setObjectName(QStringLiteral("TUTTI date"));
    tutteLeDate->setAccessibleDescription(QStringLiteral("Dal: al:"));
    // Both fields move to Aperta, so selezione() gives an open period at both ends.
    connect(tutteLeDate, &QPushButton::clicked, this, [this] {
        dal_->setDate(Aperta);
        al_->setDate(Aperta);
    });
    // Stored under "Dal:" so that tutti("Dal:") returns the date button.
    tutti_.insert(QStringLiteral("Dal:"), tutteLeDate);
    griglia->addWidget(tutteLeDate, 0, 4);

    auto* etichettaPrezzo = new QLabel(QStringLiteral("Stampo: "), zona);
    prezzo_ = new QComboBox(zona);
    prezzo_->addItems(Prezzi);
    prezzo_->setAccessibleName(QStringLiteral("Stampo:"));
    etichettaPrezzo->setBuddy(prezzo_);
    griglia->addWidget(etichettaPrezzo, 0, 5);
    griglia->addWidget(prezzo_, 0, 6);
    // When the header's Listino flag is on, the default becomes the official list.
    try {
        if (flagAcceso(CampoIntestazione(LeggiIntestazione(), "Listino")))
            prezzo_->setCurrentIndex(int(PrezzoStampato::Ufficiale));
    } catch (const ErroreDatabase&) {
        // The list price stays the first: the report itself will meet the archive again.
    }

    int colonna = 0;
    // The six boxes fill row 1. Only Stampa Sintesi starts checked.
    for (const QString& c : {Excel, DettaglioTaglie, SoloEsistenti, StampaSintesi, Mensile, InventarioVendita}) {
        auto* casella = new QCheckBox(c, zona);
        casella->setAccessibleName(c);
        casella->setChecked(c == StampaSintesi);
        caselle_.insert(c, casella);
        griglia->addWidget(casella, 1, colonna++);
    }
    // The group makes the three options exclusive. Articoli is the default, and opzioni() reads
    // only the other two, so Articoli means neither restriction.
    auto* gruppo = new QButtonGroup(zona);
    colonna = 0;
    for (const QString& o : {SottoScorta, EsistenzaMinore, Articoli}) {
        auto* opzione = new QRadioButton(o, zona);
        opzione->setAccessibleName(o);
        opzione->setChecked(o == Articoli);
        gruppo->addButton(opzione);
        opzioni_.insert(o, opzione);
        griglia->addWidget(opzione, 2, colonna++);
    }
    return zona;
}

QWidget* stampe::zonaPulsanti()
{
    auto* zona = new QWidget(this);
    auto* griglia = new QGridLayout(zona);
    // Turns a report function into a click handler. selezione() and opzioni() are read inside the
    // call that esegui runs, so the state at click time is used.
    const auto rapporto = [this](auto funzione) {
        return [this, funzione] {
            esegui([this, funzione](const Avanzamento& a) { return funzione(selezione(), opzioni(), a); });
        };
    };
    // INVENTARIO and Stampa Arrivi go through their own methods because they ask the user
    // something first.
    const std::pair<QString, std::function<void()>> azioni[] = {
        {QStringLiteral("INVENTARIO"), [this] { inventario(); }},
        {QStringLiteral("ACQUISTI"), rapporto(StampaAcquisti)},
        {QStringLiteral("Listino"), rapporto(StampaListino)},
        {QStringLiteral("EXPORT"), rapporto(EsportaArticoli)},
        {QStringLiteral("Articoli Movimentati"),
         rapporto([](const SelezioneStampe& s, const OpzioniStampe& o, const Avanzamento& a) {
             return StampaArticoliMovimentati(s, o, TitoloMovimentati::Movart, a);
         })},
        {QStringLiteral("SELL-IN && SELL-OUT"),
         rapporto([](const SelezioneStampe& s, const OpzioniStampe& o, const Avanzamento& a) {
             return StampaArticoliMovimentati(s, o, TitoloMovimentati::SellOut, a);
         })},
        {QStringLiteral("Ricavi"), rapporto(StampaRicavi)},
        {QStringLiteral("Stampa Arrivi"), [this] { arrivi(); }},
        {QStringLiteral("AZZERA ARTICOLI NEGATIVI"), [this] { azzeraNegativi(); }},
        {QStringLiteral("AZZERA ARTICOLI SELEZ."), [this] { azzeraSelezionati(); }},
        {QStringLiteral("Menù"), [this] { reject(); }},
    };
    int i = 0;
    for (const auto& [didascalia, azione] : azioni) {
        QPushButton* b = Pulsante(didascalia, zona);
        connect(b, &QPushButton::clicked, this, azione);
        // Six buttons per row: the eleven buttons fill row 0 and the first five columns of row 1.
        griglia->addWidget(b, i / 6, i % 6);
        ++i;
    }
    return zona;
}

QPushButton* stampe::pulsante(const QString& nome) const
{
    return findChild<QPushButton*>(nome);
}

// If LeggiElenchiStampe fails, the exception skips every riempi, so all lists keep their previous
// contents.
void stampe::riempiElenchi()
{
    try {
        const ElenchiStampe e = LeggiElenchiStampe();
        riempi(elenchi_.value(Fornitore), e.fornitori);
        riempi(elenchi_.value(Marche), e.marche);
        riempi(elenchi_.value(Categorie), e.categorie);
        riempi(elenchi_.value(Vestibilita), e.vestibilita);
        riempi(elenchi_.value(PuntoVendita), e.puntiVendita);
        riempi(elenchi_.value(Stagione), e.stagioni);
        riempi(elenchi_.value(Operatore), e.operatori);
        riempi(elenchi_.value(Collocazione), e.collocazioni);
    } catch (const ErroreDatabase& errore) {
        RiprendiDopoErrore(errore, QStringLiteral("LA LETTURA DEGLI ELENCHI"));
    }
}

SelezioneStampe stampe::selezione() const
{
    SelezioneStampe s;
    s.fornitori = spuntati(elenchi_.value(Fornitore));
    s.marche = spuntati(elenchi_.value(Marche));
    s.categorie = spuntati(elenchi_.value(Categorie));
    s.vestibilita = spuntati(elenchi_.value(Vestibilita));
    s.puntiVendita = spuntati(elenchi_.value(PuntoVendita));
    s.stagioni = spuntati(elenchi_.value(Stagione));
    s.operatori = spuntati(elenchi_.value(Operatore));
    s.collocazioni = spuntati(elenchi_.value(Collocazione));
    s.dal = letta(dal_);
    s.al = letta(al_);
    s.mensile = caselle_.value(Mensile)->isChecked();
    return s;
}

OpzioniStampe stampe::opzioni() const
{
    OpzioniStampe o;
    o.prezzo = PrezzoStampato(prezzo_->currentIndex());
    o.excel = caselle_.value(Excel)->isChecked();
    o.dettaglioTaglie = caselle_.value(DettaglioTaglie)->isChecked();
    o.soloEsistenti = caselle_.value(SoloEsistenti)->isChecked();
    o.sintesi = caselle_.value(StampaSintesi)->isChecked();
    o.esistenzaMinoreDiUno = opzioni_.value(EsistenzaMinore)->isChecked();
    o.sottoScorta = opzioni_.value(SottoScorta)->isChecked();
    o.inventarioVendita = caselle_.value(InventarioVendita)->isChecked();
    return o;
}

// A range of 0 to 0 shows a busy indicator until the first callback sets the maximum. The
// one-second minimum duration keeps short reports from flashing the dialog.
void stampe::esegui(const std::function<RisultatoStampa(const Avanzamento&)>& stampa)
{
    QProgressDialog progresso(QStringLiteral("Stampa in corso..."), QStringLiteral("Annulla"), 0, 0, this);
    progresso.setWindowTitle(QStringLiteral("Stampe"));
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(1000);
    // Each callback updates both the dialog and the bar, then processes events so a click on
    // Annulla can register. It returns false once the dialog has been cancelled.
    const Avanzamento avanzamento = [&](qlonglong fatto, qlonglong totale) {
        progresso.setMaximum(int(totale));
        progresso.setValue(int(fatto));
        barra_->setMaximum(int(totale));
        barra_->setValue(int(fatto));
        QApplication::processEvents();
        return !progresso.wasCanceled();
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RisultatoStampa esito;
    try {
        esito = stampa(avanzamento);
    } catch (const ErroreDatabase& errore) {
        QApplication::restoreOverrideCursor();
        RiprendiDopoErrore(errore, QStringLiteral("LA STAMPA"));
        return;
    }
    QApplication::restoreOverrideCursor();
    progresso.reset();
    barra_->setValue(0);
    // Only a file that could not be written gets a message. Any other result closes silently.
    if (esito.esito == EsitoStampa::NonScritto)
        ShowChoice(QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE: ") + esito.errore);
}

void stampe::inventario()
{
    OpzioniStampe o = opzioni();
    // prezzoVendita is true only when the first choice, SI, is picked.
    o.prezzoVendita = ShowChoice(QStringLiteral("Vuoi STAMPARE Al prezzo di vendita ?"), QStringLiteral("SI"), QStringLiteral("NO")) == 1;
    // The adjusted options are captured by value. The selection is still read when the report
    // runs.
    esegui([this, o](const Avanzamento& a) { return StampaInventario(selezione(), o, a); });
}

void stampe::arrivi()
{
    // An empty answer is passed on as is, and the header describes it as listing every order of
    // the period.
    const QString numero = AskValue(QStringLiteral("Stampa Arrivi"), QStringLiteral("DIGITARE IL NR D'ORDINE O LASCIARE VUOTO PER TUTTI:"), QString());
    esegui([this, numero](const Avanzamento& a) { return StampaArrivi(selezione(), opzioni(), numero, a); });
}

void stampe::azzeraNegativi()
{
    try {
        const Eliminazione conto = ContaArticoliNegativi();
        // With no rows to remove, the user is told so and nothing is deleted.
        if (conto.righe == 0) {
            ShowChoice(QStringLiteral("NESSUNA TAGLIA DI ARTICOLI NEGATIVI DA AZZERARE"));
            return;
        }
        if (ShowChoice(QStringLiteral("SARANNO ELIMINATE LE TAGLIE DI %1 ARTICOLI NEGATIVI (%2 RIGHE). PROSEGUO?").arg(conto.articoli).arg(conto.righe),
                       QStringLiteral("SI"), QStringLiteral("ANNULLA")) != 1)
            return;
        AzzeraArticoliNegativi();
    } catch (const ErroreDatabase& errore) {
        RiprendiDopoErrore(errore, QStringLiteral("L'ELIMINAZIONE"));
    }
}

void stampe::azzeraSelezionati()
{
    try {
        const SelezioneStampe s = selezione();
        // Each step asks for its own confirmation. An ANNULLA on any step returns before
        // EliminaArticoliSelezionati, so nothing is deleted unless every step was confirmed.
        for (const PassoEliminazione& p : ContaArticoliSelezionati(s)) {
            const QString messaggio = QStringLiteral("ATTENZIONE, HAI SCELTO DI ELIMINARE TUTTO L'ARCHIVIO \n' ") + p.combinazione.testoSelezione()
                + QStringLiteral(" '\n%1 ARTICOLI, %2 RIGHE IN TUTTO").arg(p.conto.articoli).arg(p.conto.righe);
            if (ShowChoice(messaggio, QStringLiteral("SI"), QStringLiteral("ANNULLA")) != 1)
                return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        EliminaArticoliSelezionati(s);
        QApplication::restoreOverrideCursor();
    } catch (const ErroreDatabase& errore) {
        QApplication::restoreOverrideCursor();
        RiprendiDopoErrore(errore, QStringLiteral("L'ELIMINAZIONE"));
    }
    // Reached after a deletion or after a database error, but not after ANNULLA. The lists are
    // re-read because deleted values may have disappeared, and this also clears all checks.
    riempiElenchi();
}
