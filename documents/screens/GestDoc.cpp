/*
 * A modal dialog with two stacked pages: a list of stored documents of the chosen type, filtered
 * by dates, a text and one filter option, and the page of one document with its header, the row
 * being entered, the rows grid, the variants grid and the totals. The table CampiTestata drives
 * the header: each entry builds a control that is bound in legami_, so mostraTestata and
 * leggiTestata copy between the controls and documento_.testata plus the customer's e-mail. Most
 * edits follow one cycle: leggiTestata reads the page back, the document changes, then
 * mostraTotali recomputes the totals and refreshes the rows grid. Archive work goes through
 * protetto, which reports failures and refusals. mostra keeps a signature of the page, so leaving
 * or printing asks to save only when something differs from it.
 */
#include "documents/screens/GestDoc.h"

#include "ui/screens/FiltroCli.h"
#include "core/Configurazione.h"
#include "core/Sessione.h"
#include "db/Database.h"
#include "documents/ArchivioDocumenti.h"
#include "documents/StampaDocumento.h"
#include "documents/screens/Calcolatrice.h"
#include "documents/screens/Marche.h"
#include "labels/StampaEtichette.h"
#include "labels/StampeRiparazione.h"
#include "ui/GrigliaGiacenze.h"
#include "stock/TrovaArticolo.h"
#include "ui/Apertura.h"
#include "ui/EseguitoSuArchivio.h"
#include "ui/screens/FiltroAnag.h"
#include "tables/Azienda.h"
#include "tables/Descrittori.h"
#include "tables/Matricole.h"
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>
#include <algorithm>
#include <variant>

namespace {

// Every date on the page, in the list's filters and in the list grid is written and read in this
// day/month/year form.
const QString Formato = QStringLiteral("dd/MM/yyyy");
// The code of a row for an item outside the warehouse: typing it in "Codice:" or pressing F1
// starts such a row, and inserisci never asks serial numbers for it.
const QString Libera = QStringLiteral("!");

// The entry fields in the order Enter walks them.
const QString Codice = QStringLiteral("Codice:");
const QString Descrizione = QStringLiteral("Descrizione:");
const QString Um = QStringLiteral("Um:");
const QString Qta = QStringLiteral("Qtà:");
const QString Lordo = QStringLiteral("Imp.Lordo:");
const QString ScontoEuro = QStringLiteral("Sconto €:");
const QString ScontoPercento = QStringLiteral("Sconto %:");
const QString Netto = QStringLiteral("Imp.Netto:");
const QString Importo = QStringLiteral("Importo:");
const QString Iva = QStringLiteral("Iva:");

// Both helpers use Formato, so an invalid date gives an empty text and a text not in that form
// reads back as an invalid date, which callers test with isValid.
QString testoData(const QDate& d) { return d.isValid() ? d.toString(Formato) : QString(); }
QDate dataDa(const QLineEdit* c) { return QDate::fromString(c->text().trimmed(), Formato); }

// Reads an Italian-style number: thousands dots are dropped and the decimal comma becomes a point,
// so "1.234,5" gives 1234.5; a text that still fails to parse gives 0.
double numero(const QLineEdit* c)
{
    QString t = c->text().trimmed();
    t.remove(u'.').replace(u',', u'.');
    return t.toDouble();
}

// Writes a number the way numero reads it back, with no thousands separator; e.g. 2.5 with three
// decimals is "2.500", trimmed to "2.5" and shown as "2,5", while 3.0 gives "3".
QString testoNumero(double v, int decimali = 3)
{
    // Zero shows as an empty field, so an empty field and 0 look the same and numero reads both as
    // 0.
    if (v == 0)
        return QString();
    QString t = QString::number(v, 'f', decimali);
    // Only a text with a decimal point is trimmed, so the zeros of a whole number such as "100"
    // with no decimals stay.
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t.replace(u'.', u',');
}

// The list grid's columns; a repair sheet shows its fault and readiness in the last two.
QStringList colonneElenco(const TipoDocumento& tipo)
{
    QStringList c = {"ID", "NR.DOC", "DATA", "CLIENTE", "TITOLARE", "CITTA'", "PROV"};
    // Seven columns in every case; a repair sheet only renames the last two, matching what
    // caricaElenco puts in them.
    if (tipo.riparazione) {
        c[5] = QStringLiteral("DIFETTO");
        c[6] = QStringLiteral(" OK ");
    }
    return c;
}

// The list's filters, in the order of their options.
const std::pair<const char*, FiltroDocumenti> FiltriElenco[] = {
    {"CLIENTE", FiltroDocumenti::Cliente}, {"TITOLARE", FiltroDocumenti::Titolare}, {"CITTA", FiltroDocumenti::Citta},
    {"PROV", FiltroDocumenti::Provincia}, {"INT. ESTERNI", FiltroDocumenti::InterventiEsterni}};

// What the header's part of the page shows: the document's header and the customer's e-mail,
// which documents do not keep.
struct PaginaTestata : TestataDocumento {
    // Filled from email_, the page's own copy, and written back there by leggiTestata.
    QString email;
};

// A field of the header and how the page shows it: a text typed in a line or, from a list, in
// an editable list; a date as "dd/MM/yyyy"; an amount or a percent as typed; a flag as an option.
using CampoPagina = std::variant<QString PaginaTestata::*, QDate PaginaTestata::*, bool PaginaTestata::*,
                                 Money PaginaTestata::*, double PaginaTestata::*, qlonglong PaginaTestata::*>;
// Picks what creaCampo builds: Lista and Ditta become editable combo boxes, Opzione a check box,
// and the rest a line edit, which is read-only for Numero.
enum class Controllo {
    Campo,
    Numero,        // shown only: the document's number
    DataDocumento, // a date that a text which is no date leaves as it was
    // An editable combo box whose items the constructor loads from the archive.
    Lista,
    Ditta,         // the customer's list, searched by Enter
    Opzione,
};

// Merges several lambdas into one visitor for std::visit, one per alternative of the variant it is
// given.
template <class... Caso>
struct Casi : Caso... {
    using Caso::operator()...;
};

} // namespace

// One header field of the document page: its group, place (label's row and column), caption,
// the field it shows and reads back and the kind of control. Tab follows the table's order.
struct CampoTestataPagina {
    // Which group builds the field: campiTestata makes the Testata, Trasporto and Riparazione
    // groups, and zonaTotali the Totali one.
    ZonaTestata zona;
    // Grid place of the caption; the control goes in the next column, or, for a Totali field, one
    // row below in the caption's own column; a check box spans both cells.
    int riga;
    int colonna;
    const char* didascalia;
    CampoPagina campo;
    Controllo controllo = Controllo::Campo;
    // e.g. an empty Dest shows "IDEM", and "IDEM" read back stores an empty destination.
    const char* vuoto = nullptr; // what the field shows when the document has nothing there
};

namespace {

using Z = ZonaTestata;
using P = PaginaTestata;

// Placeholders for the table's vuoto. leggiCampo compares the pointer with OraVuota, so a time
// keeps "00:00" as typed, while a date placeholder reads back as an invalid date because it is no
// date.
const char* const DataVuota = "00/00/0000";
const char* const OraVuota = "00:00";

// Each entry is built by campiTestata or, for Totali, by zonaTotali. Nr is read-only and never
// read back, and Data keeps its old date when its text is no date.
const CampoTestataPagina CampiTestata[] = {
    {Z::Testata, 0, 0, "Nr:", &P::NrDoc, Controllo::Numero},
    {Z::Testata, 0, 2, "Data:", &P::DatDoc, Controllo::DataDocumento},
    {Z::Testata, 1, 0, "Ditta:", &P::Ditta, Controllo::Ditta},
    {Z::Testata, 3, 2, "Titolare:", &P::Titol},
    {Z::Testata, 4, 0, "Via:", &P::Via},
    {Z::Testata, 4, 2, "Cap:", &P::Cap},
    {Z::Testata, 5, 0, "Città:", &P::Citta},
    {Z::Testata, 5, 2, "Prov.:", &P::Prov},
    {Z::Testata, 6, 0, "P.Iva:", &P::Piva},
    {Z::Testata, 6, 2, "C.F.:", &P::CodFisc},
    {Z::Testata, 7, 0, "Tel.:", &P::Tel},
    {Z::Testata, 7, 2, "Cell:", &P::Cell},
    {Z::Testata, 8, 0, "E-Mail:", &P::email},
    {Z::Testata, 8, 2, "Note:", &P::Note},
    {Z::Trasporto, 0, 0, "Destinazione:", &P::Dest, Controllo::Campo, "IDEM"},
    {Z::Trasporto, 1, 0, "Destinazione (2):", &P::Dest2},
    {Z::Trasporto, 2, 0, "Porto:", &P::Porto},
    {Z::Trasporto, 3, 0, "Aspetto :", &P::Aspetto},
    {Z::Trasporto, 4, 0, "Colli:", &P::Colli},
    {Z::Trasporto, 5, 0, "Parte da:", &P::Sede},
    {Z::Trasporto, 6, 0, "Causale:", &P::Causale, Controllo::Lista},
    {Z::Trasporto, 7, 0, "A Mezzo:", &P::Corriere, Controllo::Lista},
    {Z::Trasporto, 8, 0, "Trasporto:", &P::DatTra, Controllo::Campo, DataVuota},
    {Z::Trasporto, 9, 0, "Ora:", &P::OraTra, Controllo::Campo, OraVuota},
    {Z::Trasporto, 10, 0, "Pagamento:", &P::Pagam, Controllo::Lista},
    {Z::Trasporto, 11, 0, "Banca:", &P::Banca, Controllo::Lista},
    {Z::Riparazione, 0, 0, "Tecnico:", &P::Tecnico},
    {Z::Riparazione, 1, 0, "Difetto:", &P::Difetto},
    {Z::Riparazione, 2, 0, "Data Prevista Intervento:", &P::DtPrev, Controllo::Campo, DataVuota},
    {Z::Riparazione, 3, 0, "Dt Riconsegna o Intervento:", &P::DtRes, Controllo::Campo, DataVuota},
    {Z::Riparazione, 4, 0, "Ora inserimento:", &P::Ora, Controllo::Campo, OraVuota},
    {Z::Riparazione, 5, 0, "Pronto per la riconsegna", &P::Pronto, Controllo::Opzione},
    {Z::Riparazione, 6, 0, "Intervento Esterno", &P::Esterno, Controllo::Opzione},
    {Z::Riparazione, 7, 0, "Garanzia", &P::GARANZIA, Controllo::Opzione},
    {Z::Riparazione, 8, 0, "Salvataggio Dati", &P::Salvataggio, Controllo::Opzione},
    {Z::Riparazione, 9, 0, "Recupero Dati", &P::Recupero, Controllo::Opzione},
    {Z::Totali, 0, 2, "Sconto:", &P::Aliq},
    {Z::Totali, 0, 5, "Spese:", &P::Spese},
    {Z::Totali, 0, 6, "Acconto:", &P::Acconto},
};

// Writes to a line edit or to an editable list's current text; any other widget, such as a check
// box, is left alone.
void scriviTesto(QWidget* w, const QString& testo)
{
    if (auto* c = qobject_cast<QLineEdit*>(w))
        c->setText(testo);
    else if (auto* l = qobject_cast<QComboBox*>(w))
        l->setCurrentText(testo);
}

// Gives the trimmed text of a line edit or a list, and an empty string for a check box, which
// firma reads through isChecked instead.
QString testoDi(const QWidget* w)
{
    if (const auto* c = qobject_cast<const QLineEdit*>(w))
        return c->text().trimmed();
    if (const auto* l = qobject_cast<const QComboBox*>(w))
        return l->currentText().trimmed();
    return QString();
}

// Shows one field by the kind of member it points to: texts and dates fall back on the placeholder
// when empty, amounts use Money's display form, doubles use testoNumero and a zero number shows
// empty.
void mostraCampo(QWidget* w, const CampoTestataPagina& c, const PaginaTestata& p)
{
    // e.g. an invalid DatTra gives an empty text and so shows "00/00/0000".
    const auto testo = [&c](const QString& t) { return t.trimmed().isEmpty() && c.vuoto ? QString::fromLatin1(c.vuoto) : t; };
    // In CampiTestata the bool members (Pronto, Esterno, GARANZIA, Salvataggio, Recupero) are all
    // Opzione fields, bound to check boxes.
    std::visit(Casi{
                   [&](QString P::*m) { scriviTesto(w, testo(p.*m)); },
                   [&](QDate P::*m) { scriviTesto(w, testo(testoData(p.*m))); },
                   [&](bool P::*m) { qobject_cast<QCheckBox*>(w)->setChecked(p.*m); },
                   [&](Money P::*m) { scriviTesto(w, (p.*m).toDisplay()); },
                   [&](double P::*m) { scriviTesto(w, testoNumero(p.*m)); },
                   [&](qlonglong P::*m) { scriviTesto(w, p.*m == 0 ? QString() : QString::number(p.*m)); },
               },
               c.campo);
}

// The reverse of mostraCampo, writing into the page's copy of the header; amounts go through
// ImportoDigitato and doubles through numero, both reading the line edit.
void leggiCampo(const QWidget* w, const CampoTestataPagina& c, PaginaTestata& p)
{
    const auto* riga = qobject_cast<const QLineEdit*>(w);
    std::visit(Casi{
                   [&](QString P::*m) {
                       // a destination shown as "IDEM" is none; an empty time shows as the one stored
                       const QString t = testoDi(w);
                       p.*m = c.vuoto && c.vuoto != OraVuota && t == QLatin1String(c.vuoto) ? QString() : t;
                   },
                   [&](QDate P::*m) {
                       // An invalid date is stored as such, which clears the field, except for the
                       // document's own date; e.g. an empty Data leaves DatDoc as it was, while an
                       // empty or "00/00/0000" Trasporto clears DatTra.
                       const QDate d = dataDa(riga);
                       if (d.isValid() || c.controllo != Controllo::DataDocumento)
                           p.*m = d;
                   },
                   [&](bool P::*m) { p.*m = qobject_cast<const QCheckBox*>(w)->isChecked(); },
                   [&](Money P::*m) { p.*m = ImportoDigitato(riga); },
                   [&](double P::*m) { p.*m = numero(riga); },
                   [&](qlonglong P::*) {}, // the number is the store's to give
               },
               c.campo);
}

// One machine's fields of the rental frame, in their order: the caption and the reading's field.
// A new reading shows empty where there is none yet.
struct CampoMacchina {
    // Caption without the machine's suffix and the colon, which zonaNoleggio adds.
    const char* didascalia;
    // The reading's member: either an amount or a counter.
    std::variant<Money MacchinaNoleggio::*, int MacchinaNoleggio::*> campo;
    // When set, a zero counter shows empty rather than "0"; only the two new readings use it.
    bool vuotoSeZero = false;
};
// Five fields per machine, in this order for both lists of macchine_. mostraNoleggio and
// leggiNoleggio match widgets to entries by index, so the lists and this table must stay in step.
const CampoMacchina CampiMacchina[] = {
    {"Canone", &MacchinaNoleggio::Canon},
    {"Contatore B/N", &MacchinaNoleggio::ContatB},
    {"Nuovo B/N", &MacchinaNoleggio::ContNewB, true},
    {"Contatore Colore", &MacchinaNoleggio::ContatC},
    {"Nuovo Colore", &MacchinaNoleggio::ContNewC, true},
};
// The caption's ending of each machine's fields.
const char* const SuffissiMacchina[] = {"", " 2"};

// The article's panel: what each of its labels shows of the article found.
const std::pair<const char*, QString (*)(const Articolo&)> InfoArticolo[] = {
    {"CodBar Art:", [](const Articolo& a) { return a.CodBarre == 0 ? QString() : QString::number(a.CodBarre); }},
    {"Tab. Taglie:", [](const Articolo& a) { return a.TabTag; }},
    {"Categoria:", [](const Articolo& a) { return a.Categ; }},
    {"Collocazione:", [](const Articolo& a) { return a.Colloc; }},
    {"Stagione:", [](const Articolo& a) { return a.Stagione; }},
    {"Marca:", [](const Articolo& a) { return a.Marca; }},
    {"Fornitore:", [](const Articolo& a) { return a.F[0]; }},
    {"Listino:", [](const Articolo& a) { return a.prezzi.Cons.toDisplay(); }},
};

} // namespace

// The rows grid: one line per row of the open document, read where the document keeps them.
class ModelloRigheDocumento : public QAbstractTableModel {
public:
    // Keeps a pointer to GestDoc's documento_ and reads the rows from it on every request; the
    // view learns of changes only through aggiorna, which mostraTotali calls.
    explicit ModelloRigheDocumento(const Documento* documento, QObject* parent)
        : QAbstractTableModel(parent), documento_(documento) {}

    // A flat table: a valid parent has no children.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(documento_->righe.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(titoli().size()); }
    QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override
    {
        if (o == Qt::Horizontal && ruolo == Qt::DisplayRole)
            return titoli().value(sezione);
        return QAbstractTableModel::headerData(sezione, o, ruolo);
    }
    // Only the display role is answered; numbers use testoNumero, so a zero quantity, discount or
    // VAT rate shows empty, and the rate has two decimals.
    QVariant data(const QModelIndex& i, int ruolo) const override
    {
        if (ruolo != Qt::DisplayRole || !i.isValid())
            return {};
        const RigaDocumento& r = documento_->righe.at(i.row());
        // Column indices must match titoli(): thirteen titles for cases 0 to 12.
        switch (i.column()) {
        case 0: return r.CodP;
        case 1: return r.DesP;
        case 2: return r.UM;
        case 3: return testoNumero(r.QtaP);
        case 4: return r.PrezzoP.toDisplay();
        case 5: return testoNumero(r.Sconto);
        case 6: return r.ValP.toDisplay();
        case 7: return r.Timp.toDisplay();
        case 8: return r.Tiva.toDisplay();
        case 9: return testoNumero(r.Aiva, 2);
        case 10: return r.TGL;
        case 11: return r.CLR;
        case 12: return r.Omaggio ? QStringLiteral("X") : QString();
        }
        return {};
    }
    // A full reset, since rows can be added, removed or changed anywhere at once; the view's
    // selection is lost with it.
    void aggiorna() { beginResetModel(); endResetModel(); }

private:
    static const QStringList& titoli()
    {
        // each row's taxable and VAT, so that the clerk can check a row against the totals
        static const QStringList t = {"CODICE", "DESCRIZIONE", "UM", "QTA'", "PREZZO", "SC.%", "IMPORTO", "IMPONIBILE",
                                      "IMPOSTA", "IVA", "TAGLIA", "COLORE", "OMAGGIO"};
        return t;
    }
    const Documento* documento_;
};


// Builds both pages, sets the list's default dates, reads the company flags and fills the lists
// from the archive.
GestDoc::GestDoc(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GestDoc"));
    setWindowTitle(QStringLiteral("GESTIONE DOCUMENTI"));
    setAccessibleName(windowTitle());
    // Held as members and called by cercaCliente, ricercaCliente and inserisci; as set here they
    // open the customer chooser and the serial-number window.
    sceltaCliente_ = [this](const QString& chiave) { return ScegliCliente(chiave, this); };
    sceltaMatricola_ = [this](const QString& codice) { return ApriFinestra(Finestra::Matricole, this, codice); };
    pagine_ = new QStackedWidget(this);
    // The list must be page 0 and the document page 1: suDocumento, tornaAllElenco and mostra rely
    // on these indices.
    pagine_->addWidget(paginaElenco());
    pagine_->addWidget(paginaDocumento());
    auto* l = new QVBoxLayout(this);
    l->addWidget(pagine_);
    // The session's working date, or today when none is set; the list then covers from the first
    // day of the previous month to that day, e.g. a working day in March starts the range on the
    // first of February.
    const QDate lavoro = sessione().DataLavoro.isValid() ? sessione().DataLavoro : QDate::currentDate();
    dal_->setText(testoData(QDate(lavoro.year(), lavoro.month(), 1).addMonths(-1)));
    al_->setText(testoData(lavoro));
    // Inside protetto so that an archive failure is reported rather than stopping the constructor;
    // lists filled before the failure keep their items.
    protetto([this] {
        const auto azienda = LeggiIntestazione();
        // Each company setting counts as on only when the company header exists and its value is
        // 1.
        regole_.listinoAzienda = azienda && azienda->value(QStringLiteral("Listino")).toInt() == 1;
        regole_.regimeMinimo = azienda && azienda->value(QStringLiteral("RegimeMin")).toInt() == 1;
        QStringList nomi;
        for (const Cliente& c : ElencoClienti(TipiClienti::Tutti))
            nomi << c.Nominativo;
        ditta_->addItems(nomi);
        // No customer preselected: the field starts empty rather than on the first name.
        ditta_->setCurrentIndex(-1);
        pagamento_->addItems(ElencoPagamenti());
        banca_->addItems(ElencoBanche());
        causale_->addItems(CodiciTabella(QStringLiteral("Causal")));
        mezzo_->addItems(CodiciTabella(QStringLiteral("Corr")));
    });
    // addItems makes the first item current; this clears each list so a document starts with empty
    // choices.
    for (QComboBox* lista : {pagamento_, banca_, causale_, mezzo_})
        lista->setCurrentIndex(-1);
    // Needs both pages built, since it uses suMemorizzato_ and scaricaPreventivo_ from zonaAzioni.
    statoPulsanti();
    resize(1200, 800);
}

// ---------------------------------------------------------------- building

QLineEdit* GestDoc::nuovoCampo(const QString& etichetta, QWidget* padre, QGridLayout* g, int riga, int colonna)
{
    // Caption in the given column and the line edit in the next one, on the same grid row.
    QLabel* l = nullptr;
    QLineEdit* c = CampoConEtichetta(etichetta, padre, &l);
    CampoDaModulo(c);
    g->addWidget(l, riga, colonna);
    g->addWidget(c, riga, colonna + 1);
    return c;
}

// An editable combo box, so a value not in the list can be typed; Enter moves on to the next
// control.
QComboBox* GestDoc::nuovaLista(const QString& etichetta, const QStringList& voci, QWidget* padre, QGridLayout* g, int riga,
                               int colonna)
{
    auto* l = new QLabel(etichetta, padre);
    auto* c = new QComboBox(padre);
    c->setEditable(true);
    c->addItems(voci);
    c->setAccessibleName(etichetta);
    c->setObjectName(etichetta);
    l->setBuddy(c);
    SelezionaAllIngresso(c);
    // the keyboard reaches the list itself, which hands its keys to its text past any filter
    AllInvio(c, [this] { focusNextChild(); });
    g->addWidget(l, riga, colonna);
    g->addWidget(c, riga, colonna + 1);
    return c;
}

// Also stores the combo box in ditta_, which the rest of the dialog uses, and spans it over three
// columns.
QComboBox* GestDoc::nuovaDitta(const QString& etichetta, QWidget* padre, QGridLayout* g, int riga, int colonna)
{
    auto* l = new QLabel(etichetta, padre);
    ditta_ = new QComboBox(padre);
    ditta_->setEditable(true);
    // Typed names are not added to the list on Enter; salvaCliente adds a name once the customer
    // is stored.
    ditta_->setInsertPolicy(QComboBox::NoInsert);
    // the search decides, not the list's own completion of a part of a name
    ditta_->setCompleter(nullptr);
    ditta_->setAccessibleName(etichetta);
    ditta_->setObjectName(etichetta);
    l->setBuddy(ditta_);
    SelezionaAllIngresso(ditta_);
    // Enter searches rather than moving on; cercaCliente decides where the focus goes next.
    AllInvio(ditta_, [this] { cercaCliente(); });
    g->addWidget(l, riga, colonna);
    g->addWidget(ditta_, riga, colonna + 1, 1, 3);
    return ditta_;
}

// Used for nearly every button, so every action sees the entry with a typed price already settled.
QPushButton* GestDoc::nuovoPulsante(const QString& didascalia, QWidget* padre, std::function<void()> azione)
{
    QPushButton* p = Pulsante(didascalia, padre);
    connect(p, &QPushButton::clicked, this, [this, azione = std::move(azione)] {
        // a field being edited is settled before the button acts on it
        if (conciliaInSospeso())
            azione();
    });
    return p;
}

// The name drops the shortcut marks: "&&" stands for a literal ampersand, so "STAMPA DATA && ORA"
// is named "STAMPA DATA & ORA", while a single & is removed.
QCheckBox* GestDoc::nuovaOpzione(const QString& didascalia, QWidget* padre)
{
    auto* c = new QCheckBox(didascalia, padre);
    QString nome = didascalia;
    // Each "&&" is parked as a control character while single ampersands are removed, then
    // restored as one "&".
    nome.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    c->setAccessibleName(nome);
    c->setObjectName(nome);
    return c;
}

// Builds the control for one table entry in its group's grid and binds it in legami_, through
// which the header is shown, read back and compared.
QWidget* GestDoc::creaCampo(const CampoTestataPagina& c, QWidget* padre, QGridLayout* g)
{
    const QString etichetta = QString::fromUtf8(c.didascalia);
    QWidget* w = nullptr;
    switch (c.controllo) {
    case Controllo::Lista: w = nuovaLista(etichetta, {}, padre, g, c.riga, c.colonna); break;
    case Controllo::Ditta: w = nuovaDitta(etichetta, padre, g, c.riga, c.colonna); break;
    case Controllo::Opzione:
        w = nuovaOpzione(etichetta, padre);
        g->addWidget(w, c.riga, c.colonna, 1, 2);
        break;
    default: {
        QLineEdit* campo = nuovoCampo(etichetta, padre, g, c.riga, c.colonna);
        // Only the number is read-only; leggiCampo never reads it back either.
        campo->setReadOnly(c.controllo == Controllo::Numero);
        w = campo;
    }
    }
    legami_.lega(c, w);
    return w;
}

// Builds, in table order, the entries of one group.
void GestDoc::campiTestata(ZonaTestata zona, QWidget* padre, QGridLayout* g)
{
    for (const CampoTestataPagina& c : CampiTestata) {
        if (c.zona != zona)
            continue;
        creaCampo(c, padre, g);
        // the customer's searches follow its name
        if (c.controllo == Controllo::Ditta) {
            // The buttons take the row just under the customer, which the table leaves free
            // between Ditta (row 1) and Titolare (row 3).
            g->addWidget(nuovoPulsante(QStringLiteral("RICERCA CLIENTE"), padre, [this] { ricercaCliente(); }), c.riga + 1, 0, 1, 2);
            g->addWidget(nuovoPulsante(QStringLiteral("SALVA CLIENTE"), padre, [this] { salvaCliente(); }), c.riga + 1, 2, 1, 2);
        }
    }
}

QWidget* GestDoc::paginaElenco()
{
    auto* pagina = new QWidget(this);
    auto* l = new QVBoxLayout(pagina);
    auto* tipi = new QGridLayout;
    // Type buttons fill a grid six per row in TipiDocumento's order, skipping types without a
    // button caption; e.g. the eighth button (n = 7) goes to row 1, column 1.
    int n = 0;
    for (const TipoDocumento& t : TipiDocumento())
        if (!t.pulsante.isEmpty()) {
            // The number is copied into the lambda; scegliTipo looks the type up again.
            const int numeroTipo = t.numero;
            tipi->addWidget(nuovoPulsante(t.pulsante, pagina, [this, numeroTipo] { scegliTipo(numeroTipo); }), n / 6, n % 6);
            ++n;
        }
    l->addLayout(tipi);
    auto* f = new QGridLayout;
    dal_ = nuovoCampo(QStringLiteral("Dal:"), pagina, f, 0, 0);
    al_ = nuovoCampo(QStringLiteral("Al:"), pagina, f, 0, 2);
    filtroTesto_ = nuovoCampo(QStringLiteral("FILTRO:"), pagina, f, 0, 4);
    AllInvio(filtroTesto_, [this] { caricaElenco(); });
    auto* opzioni = new QHBoxLayout;
    // The radio buttons are appended to filtri_ in FiltriElenco's order, so caricaElenco maps the
    // checked one back by index.
    for (const auto& [didascalia, filtro] : FiltriElenco) {
        auto* r = new QRadioButton(QString::fromLatin1(didascalia), pagina);
        r->setAccessibleName(r->text());
        r->setObjectName(r->text());
        filtri_ << r;
        opzioni->addWidget(r);
        if (filtro == FiltroDocumenti::Cliente)
            perCliente_ = r;
        if (filtro == FiltroDocumenti::InterventiEsterni)
            esterni_ = r;
    }
    // Cliente starts checked; the external-jobs filter shows only for repair sheets, as
    // impostaTipo decides.
    perCliente_->setChecked(true);
    esterni_->setVisible(false);
    f->addLayout(opzioni, 1, 0, 1, 6);
    f->addWidget(nuovoPulsante(QStringLiteral("FILTRA"), pagina, [this] { caricaElenco(); }), 1, 6);
    l->addLayout(f);
    // Seven columns, as colonneElenco gives; impostaTipo renames the headers for each type.
    modelloElenco_ = new QStandardItemModel(0, 7, this);
    // A default type gives the general headers until a type is chosen.
    modelloElenco_->setHorizontalHeaderLabels(colonneElenco(TipoDocumento{}));
    elenco_ = GrigliaElenco(modelloElenco_, pagina);
    elenco_->setAccessibleName(QStringLiteral("GrigliaDoc"));
    elenco_->setObjectName(QStringLiteral("GrigliaDoc"));
    // A double click, Enter and APRI all open the current row.
    connect(elenco_, &QTableView::doubleClicked, this, [this] { apriDallElenco(); });
    AllInvio(elenco_, [this] { apriDallElenco(); });
    l->addWidget(elenco_, 1);
    auto* p = new QHBoxLayout;
    p->addWidget(nuovoPulsante(QStringLiteral("APRI"), pagina, [this] { apriDallElenco(); }));
    p->addWidget(nuovoPulsante(QStringLiteral("NUOVO"), pagina, [this] { nuovo(); }));
    p->addWidget(nuovoPulsante(QStringLiteral("VAI AL NR...."), pagina, [this] { vaiAlNumero(); }));
    // EXIT is only on the list page, where lasciaDocumento has nothing to ask, so it closes at
    // once.
    p->addWidget(nuovoPulsante(QStringLiteral("EXIT"), pagina, [this] { done(QDialog::Accepted); }));
    l->addLayout(p);
    return pagina;
}

QWidget* GestDoc::paginaDocumento()
{
    auto* pagina = new QWidget(this);
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    // The header scrolls within its share of a small screen, so that the rows keep theirs; the
    // field that takes the focus is brought into view.
    auto* testata = new QWidget;
    auto* g = new QGridLayout(testata);
    g->setContentsMargins(0, 0, 0, 0);
    // Three columns: header, transport, then repair and rental stacked, with the stretch keeping
    // them at the top.
    g->addWidget(zonaTestata(), 0, 0);
    g->addWidget(zonaTrasporto(), 0, 1);
    auto* destra = new QVBoxLayout;
    destra->addWidget(zonaRiparazione());
    destra->addWidget(zonaNoleggio());
    destra->addStretch(1);
    g->addLayout(destra, 0, 2);
    scorriTestata_ = new QScrollArea(pagina);
    scorriTestata_->setWidget(testata);
    scorriTestata_->setWidgetResizable(true);
    scorriTestata_->setFrameShape(QFrame::NoFrame);
    scorriTestata_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes no focus, so Tab goes straight through the fields.
    scorriTestata_->setFocusPolicy(Qt::NoFocus);
    // Listens to the whole application's focus changes; only a widget inside the header moves the
    // scroll, keeping it 4 pixels from the vertical edges.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ora) {
        if (ora && scorriTestata_->widget()->isAncestorOf(ora))
            scorriTestata_->ensureWidgetVisible(ora, 0, 4);
    });
    // The header and the rows area share the height two to three, while the entry, totals and
    // actions take their natural size.
    l->addWidget(scorriTestata_, 2);
    l->addWidget(zonaRiga());
    auto* centro = new QHBoxLayout;
    // The model reads documento_ through a pointer, so mostra assigns into documento_ rather than
    // replacing the object.
    modelloRighe_ = new ModelloRigheDocumento(&documento_, this);
    righe_ = GrigliaElenco(modelloRighe_, pagina);
    righe_->setAccessibleName(QStringLiteral("RIGHE DOCUMENTO"));
    righe_->setObjectName(QStringLiteral("RIGHE DOCUMENTO"));
    // A double click recalls the row into the entry, taking it out of the document.
    connect(righe_, &QTableView::doubleClicked, this, [this] { richiamaRiga(); });
    centro->addWidget(righe_, 2);
    // The rows grid takes two thirds of the width and the variants one third when shown.
    centro->addWidget(zonaVarianti(), 1);
    l->addLayout(centro, 3);
    l->addWidget(zonaTotali());
    l->addWidget(zonaAzioni());
    return pagina;
}

QWidget* GestDoc::zonaTestata()
{
    auto* zona = new QGroupBox(pagine_);
    auto* g = new QGridLayout(zona);
    campiTestata(ZonaTestata::Testata, zona, g);
    // Keeps direct pointers to the controls other methods need, looked up by the member each is
    // bound to.
    data_ = legami_.di<QLineEdit>(&P::DatDoc);
    titolare_ = legami_.di<QLineEdit>(&P::Titol);
    note_ = legami_.di<QLineEdit>(&P::Note);
    // Enter on the date warns when its year differs from the working year but keeps the date; the
    // focus then goes to the customer either way.
    AllInvio(data_, [this] {
        const QDate d = dataDa(data_);
        const QDate lavoro = sessione().DataLavoro.isValid() ? sessione().DataLavoro : QDate::currentDate();
        if (d.isValid() && d.year() != lavoro.year())
            ShowChoice(QStringLiteral("Data non coerente con l'anno in corso"));
        MettiFuoco(ditta_);
    });
    return zona;
}

QWidget* GestDoc::zonaTrasporto()
{
    auto* zona = new QGroupBox(pagine_);
    auto* g = new QGridLayout(zona);
    campiTestata(ZonaTestata::Trasporto, zona, g);
    causale_ = legami_.di<QComboBox>(&P::Causale);
    mezzo_ = legami_.di<QComboBox>(&P::Corriere);
    pagamento_ = legami_.di<QComboBox>(&P::Pagam);
    banca_ = legami_.di<QComboBox>(&P::Banca);
    trasporto_ = legami_.di<QLineEdit>(&P::DatTra);
    oraTrasporto_ = legami_.di<QLineEdit>(&P::OraTra);
    // On focus the filter fills an invalid transport date with the document's date and an invalid
    // time with the current time.
    trasporto_->installEventFilter(this);
    oraTrasporto_->installEventFilter(this);
    // Print options, not header fields: they are outside legami_ and so outside firma; prices and
    // logo start ticked.
    prezziDdt_ = nuovaOpzione(QStringLiteral("STAMPO PREZZI SUL DDT"), zona);
    accompagnatoria_ = nuovaOpzione(QStringLiteral("ACCOMPAGNATORIA"), zona);
    stampaLogo_ = nuovaOpzione(QStringLiteral("STAMPA LOGO"), zona);
    dataOra_ = nuovaOpzione(QStringLiteral("STAMPA DATA && ORA"), zona);
    auto* stampa = new QVBoxLayout;
    for (QCheckBox* o : {prezziDdt_, accompagnatoria_, stampaLogo_, dataOra_})
        stampa->addWidget(o);
    prezziDdt_->setChecked(true);
    stampaLogo_->setChecked(true);
    // Row 12 lies under the group's last table row, Banca at 11.
    g->addLayout(stampa, 12, 0, 1, 2);
    return zona;
}

QWidget* GestDoc::zonaRiparazione()
{
    auto* zona = new QGroupBox(QStringLiteral(" SCHEDA DI RIPARAZIONE: "), pagine_);
    zona->setAccessibleName(zona->title().trimmed());
    // Registered by its full title, spaces included, which is the key cornice() expects.
    cornici_.insert(zona->title(), zona);
    auto* g = new QGridLayout(zona);
    campiTestata(ZonaTestata::Riparazione, zona, g);
    return zona;
}

QWidget* GestDoc::zonaNoleggio()
{
    corniceNoleggio_ = new QGroupBox(QStringLiteral(" NOLEGGIO: "), pagine_);
    corniceNoleggio_->setAccessibleName(corniceNoleggio_->title().trimmed());
    cornici_.insert(corniceNoleggio_->title(), corniceNoleggio_);
    auto* g = new QGridLayout(corniceNoleggio_);
    dataLettura_ = nuovoCampo(QStringLiteral("Data Lettura:"), corniceNoleggio_, g, 0, 0);
    // On focus, an invalid reading date becomes the document's date.
    dataLettura_->installEventFilter(this);
    periodo_ = new QLabel(corniceNoleggio_);
    periodo_->setAccessibleName(QStringLiteral("Periodo:"));
    g->addWidget(periodo_, 0, 2, 1, 2);
    // Fields after the reading date go two per grid row: r counts them, so field r lands at row
    // r/2, left for an even r and right for an odd one; e.g. fields 2 and 3 share row 1.
    int r = 1;
    for (std::size_t m = 0; m < macchine_.size(); ++m)
        for (const CampoMacchina& c : CampiMacchina) {
            const QString etichetta = QString::fromLatin1(c.didascalia) + QString::fromLatin1(SuffissiMacchina[m]) + u':';
            macchine_[m] << nuovoCampo(etichetta, corniceNoleggio_, g, r / 2, (r % 2) * 2);
            ++r;
        }
    // Hidden until impostaTipo sets a rental type.
    corniceNoleggio_->setVisible(false);
    return corniceNoleggio_;
}

QWidget* GestDoc::zonaRiga()
{
    auto* zona = new QGroupBox(pagine_);
    auto* g = new QGridLayout(zona);
    // The row entry's fields in caption order, each stored into its GestDoc member through a
    // member pointer.
    const struct {
        const QString& didascalia;
        QLineEdit* GestDoc::*campo;
        bool numerico;
    } voce[] = {
        {Codice, &GestDoc::codice_, false},          {Descrizione, &GestDoc::descrizione_, false},
        {Um, &GestDoc::um_, false},                  {Qta, &GestDoc::qta_, true},
        {Lordo, &GestDoc::lordo_, true},             {ScontoEuro, &GestDoc::scontoEuro_, true},
        {ScontoPercento, &GestDoc::scontoPercento_, true}, {Netto, &GestDoc::netto_, true},
        {Importo, &GestDoc::importo_, true},         {Iva, &GestDoc::iva_, false},
    };
    // One column per field with its caption above; c ends at 10, the column after Iva where
    // OMAGGIO goes.
    int c = 0;
    for (const auto& v : voce) {
        QLabel* l = nullptr;
        QLineEdit* campo = CampoConEtichetta(v.didascalia, zona, &l);
        SelezionaAllIngresso(campo);
        g->addWidget(l, 0, c);
        g->addWidget(campo, 1, c);
        this->*v.campo = campo;
        // Every entry field goes through eventFilter for defaults on focus and the F1 and arrow
        // keys.
        campo->installEventFilter(this);
        if (v.numerico)
            CampoNumerico(campo);
        // Typing in a price field other than the quantity marks it pending, so leaving it settles
        // the others; typing only the quantity never marks it.
        if (v.numerico && campo != qta_)
            connect(campo, &QLineEdit::textEdited, this, [this, campo] { digitato_ = campo; });
        // Enter settles the field and moves to the next one; the code has its own handler, a
        // lookup.
        if (campo != codice_)
            AllInvio(campo, [this, campo] { confermaCampo(campo); });
        ++c;
    }
    // The description column gets the spare width.
    g->setColumnStretch(1, 3);
    AllInvio(codice_, [this] { invioCodice(); });
    omaggio_ = nuovaOpzione(QStringLiteral("OMAGGIO"), zona);
    // Enter on OMAGGIO inserts the row, clearing the entry only when no variants grid is open, so
    // that the article stays for its next size.
    AllInvio(omaggio_, [this] { inserisci(!corniceVarianti_->isVisible()); });
    g->addWidget(omaggio_, 1, c);
    disponibile_ = new QLabel(zona);
    disponibile_->setAccessibleName(QStringLiteral("Disp:"));
    auto* lDisp = new QLabel(QStringLiteral("Disp:"), zona);
    g->addWidget(lDisp, 2, 0);
    g->addWidget(disponibile_, 2, 1);
    avviso_ = new QLabel(zona);
    avviso_->setAccessibleName(QStringLiteral("AVVISO"));
    avviso_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    g->addWidget(avviso_, 2, 2, 1, 4);
    // Shown only while the gross price has the focus, where F1 opens the calculator.
    suggerimento_ = new QLabel(QStringLiteral("[F1] CALCOLATORE"), zona);
    suggerimento_->setAccessibleName(suggerimento_->text());
    suggerimento_->setVisible(false);
    g->addWidget(suggerimento_, 2, 6, 1, 2);
    auto* p = new QHBoxLayout;
    p->addWidget(nuovoPulsante(QStringLiteral("INSERISCI"), zona, [this] { inserisci(true); }));
    p->addWidget(nuovoPulsante(QStringLiteral("CANCELLA RIGA"), zona, [this] { cancellaRiga(); }));
    p->addWidget(nuovoPulsante(QStringLiteral("RICHIAMA RIGA"), zona, [this] { richiamaRiga(); }));
    p->addWidget(nuovoPulsante(QStringLiteral("RICALCOLA"), zona, [this] { ricalcola(); }));
    // F1 in Codice does the same through eventFilter.
    p->addWidget(nuovoPulsante(QStringLiteral("FUORI MAGAZZINO [F1]"), zona, [this] { fuoriMagazzino(); }));
    g->addLayout(p, 3, 0, 1, c + 1);
    auto* info = new QGroupBox(QStringLiteral(" Info Articolo "), zona);
    info->setAccessibleName(QStringLiteral("Info Articolo"));
    auto* gi = new QGridLayout(info);
    int r = 0;
    // Four caption and value pairs per row; e.g. the fifth entry, Stagione (r = 4), starts row 1
    // at column 0.
    for (const auto& [didascalia, testo] : InfoArticolo) {
        auto* le = new QLabel(QString::fromLatin1(didascalia), info);
        auto* v = new QLabel(info);
        v->setAccessibleName(le->text());
        gi->addWidget(le, r / 4, (r % 4) * 2);
        gi->addWidget(v, r / 4, (r % 4) * 2 + 1);
        info_ << v;
        ++r;
    }
    // The purchase price follows the fourth pair of the first row, at column 8.
    acquisto_ = new QLabel(info);
    acquisto_->setAccessibleName(QStringLiteral("ACQUISTO"));
    gi->addWidget(acquisto_, 0, 8);
    g->addWidget(info, 4, 0, 1, c + 1);
    return zona;
}

QWidget* GestDoc::zonaVarianti()
{
    corniceVarianti_ = new QGroupBox(QStringLiteral(" Taglie && Colori "), pagine_);
    corniceVarianti_->setAccessibleName(QStringLiteral("Taglie & Colori"));
    cornici_.insert(corniceVarianti_->title(), corniceVarianti_);
    auto* l = new QVBoxLayout(corniceVarianti_);
    varianti_ = new GrigliaGiacenze(corniceVarianti_);
    varianti_->setAccessibleName(QStringLiteral("Taglie & Colori"));
    // A click or Enter on a cell takes that size and colour into the entry.
    connect(varianti_, &QTableWidget::cellClicked, this, [this](int r, int c) { sceltaVariante(r, c); });
    AllInvio(varianti_, [this] { sceltaVariante(varianti_->currentRow(), varianti_->currentColumn()); });
    l->addWidget(varianti_);
    auto* p = new QHBoxLayout;
    // Made with Pulsante, not nuovoPulsante, since inserisci settles any pending price field
    // itself.
    inserisciVariante_ = Pulsante(QStringLiteral("INSERISCI"), corniceVarianti_);
    connect(inserisciVariante_, &QPushButton::clicked, this, [this] {
        // false keeps the entry and sends the focus back to the grid for the next variant of the
        // same article.
        inserisci(false);
    });
    p->addWidget(inserisciVariante_);
    p->addWidget(nuovoPulsante(QStringLiteral("TUTTA LA RIGA"), corniceVarianti_, [this] { tuttaLaRiga(); }));
    p->addWidget(nuovoPulsante(QStringLiteral("FINE"), corniceVarianti_, [this] { chiudiVarianti(); }));
    l->addLayout(p);
    // Shown by invioCodice only when the article has a size table with barcodes.
    corniceVarianti_->setVisible(false);
    return corniceVarianti_;
}

QWidget* GestDoc::zonaTotali()
{
    zonaTotali_ = new QGroupBox(pagine_);
    auto* g = new QGridLayout(zonaTotali_);
    // What "RICALCOLA" works out, read only; the amounts typed among them are the header's.
    const auto calcolato = [&](const QString& etichetta, int colonna, const QString& nome) {
        auto* l = new QLabel(etichetta, zonaTotali_);
        auto* campo = new QLineEdit(zonaTotali_);
        campo->setAccessibleName(nome);
        l->setBuddy(campo);
        campo->setReadOnly(true);
        // No focus, so Tab skips the computed totals and goes only through Sconto, Spese and
        // Acconto.
        campo->setFocusPolicy(Qt::NoFocus);
        g->addWidget(l, 0, colonna);
        g->addWidget(campo, 1, colonna);
        return campo;
    };
    pezzi_ = calcolato(QStringLiteral("Pezzi:"), 0, QStringLiteral("Pezzi:"));
    lordoTotale_ = calcolato(QStringLiteral("Imp.Lordo:"), 1, QStringLiteral("Totale Imp.Lordo:"));
    nettoTotale_ = calcolato(QStringLiteral("Imp. Netto:"), 3, QStringLiteral("Imp. Netto:"));
    imposta_ = calcolato(QStringLiteral("Imposta:"), 4, QStringLiteral("Imposta:"));
    totaleFattura_ = calcolato(QStringLiteral("TOTALE FATTURA."), 7, QStringLiteral("TOTALE FATTURA."));
    // The three Totali entries of CampiTestata, caption above the field, bound in legami_ like the
    // header.
    for (const CampoTestataPagina& c : CampiTestata) {
        if (c.zona != ZonaTestata::Totali)
            continue;
        auto* l = new QLabel(QString::fromUtf8(c.didascalia), zonaTotali_);
        auto* campo = new QLineEdit(zonaTotali_);
        campo->setAccessibleName(l->text());
        l->setBuddy(campo);
        CampoNumerico(campo);
        SelezionaAllIngresso(campo);
        // Enter reads the whole header, so a new discount or costs reach the totals at once.
        AllInvio(campo, [this] {
            leggiTestata();
            mostraTotali();
            focusNextChild();
        });
        g->addWidget(l, c.riga, c.colonna);
        g->addWidget(campo, c.riga + 1, c.colonna);
        legami_.lega(c, campo);
    }
    return zonaTotali_;
}

QWidget* GestDoc::zonaAzioni()
{
    auto* zona = new QWidget(pagine_);
    auto* g = new QGridLayout(zona);
    g->setContentsMargins(0, 0, 0, 0);
    // Which document a button works on: any, a stored one, a stored quote.
    enum class Per { Tutti, Memorizzato, Preventivo };
    constexpr int PulsantiPerRiga = 7; // two rows of buttons leave the rows grid its height
    // Each entry gives a caption, the documents that enable it and the action; Memorizzato buttons
    // go in suMemorizzato_ and the single Preventivo button in scaricaPreventivo_, which
    // statoPulsanti switches.
    const QList<std::tuple<QString, Per, std::function<void()>>> voci = {
        {"SALVA", Per::Tutti, [this] { salva(); }},
        {"DUPLICA", Per::Memorizzato, [this] { duplica(); }},
        {"ELIMINA", Per::Memorizzato, [this] { elimina(); }},
        {"STAMPA", Per::Memorizzato, [this] { stampa(); }},
        {"ETICHETTA", Per::Memorizzato, [this] { etichetta(); }},
        {"RICEVUTA", Per::Memorizzato, [this] { ricevuta(); }},
        {"INVIA E-MAIL", Per::Memorizzato,
         [] { ShowChoice(QStringLiteral("LA FUNZIONE INVIA E-MAIL NON E' ANCORA DISPONIBILE IN QUESTA VERSIONE")); }},
        {"INSERISCI AUTOMATICO DA GIACENZA", Per::Tutti, [this] { daGiacenza(); }},
        {"INSERISCI AUTOMATICO DA MOVIMENTI", Per::Tutti, [this] { daMovimenti(); }},
        {"SCARICA ARTICOLI DEL PREVENTIVO", Per::Preventivo, [this] { scaricaPreventivo(); }},
        {"REGISTRA TUTTI GLI ARTICOLI AL COSTO", Per::Tutti, [this] { alCosto(); }},
        {"ELENCO", Per::Tutti, [this] { tornaAllElenco(); }},
    };
    int i = 0;
    for (const auto& [didascalia, per, azione] : voci) {
        QPushButton* p = nuovoPulsante(didascalia, zona, azione);
        if (per == Per::Memorizzato)
            suMemorizzato_ << p;
        else if (per == Per::Preventivo)
            scaricaPreventivo_ = p;
        // e.g. the eighth button, index 7, starts the second row.
        g->addWidget(p, i / PulsantiPerRiga, i % PulsantiPerRiga);
        ++i;
    }
    prezzoAcquisto_ = nuovaOpzione(QStringLiteral("USA PREZZO D'ACQUISTO"), zona);
    // Only regole_ changes; it is read when later rows are built from articles.
    connect(prezzoAcquisto_, &QCheckBox::toggled, this, [this](bool si) { regole_.prezzoAcquisto = si; });
    // Placed in the next free cell after the last button.
    g->addWidget(prezzoAcquisto_, i / PulsantiPerRiga, i % PulsantiPerRiga);
    return zona;
}

// ---------------------------------------------------------------- lookups for callers

QWidget* GestDoc::campo(const QString& etichetta) const
{
    // A line edit of that name is preferred; failing that, a list.
    if (QLineEdit* c = testo(etichetta))
        return c;
    return ControlloDiNome<QComboBox>(this, etichetta);
}

QLineEdit* GestDoc::testo(const QString& etichetta) const
{
    return ControlloDiNome<QLineEdit>(this, etichetta);
}

QLineEdit* GestDoc::totale(const QString& etichetta) const
{
    // by the caption above it: the total's own name tells it from the row's "Imp.Lordo:"
    for (const QLabel* l : zonaTotali_->findChildren<QLabel*>())
        if (l->text() == etichetta)
            return qobject_cast<QLineEdit*>(l->buddy());
    return nullptr;
}

QPushButton* GestDoc::pulsante(const QString& didascalia) const
{
    // "INSERISCI" is the row's; the variants' own is inserisciVariante()
    return ControlloDiNome<QPushButton>(this, didascalia, inserisciVariante_);
}

QCheckBox* GestDoc::opzione(const QString& didascalia) const
{
    return ControlloDiNome<QCheckBox>(this, didascalia);
}

QRadioButton* GestDoc::filtro(const QString& didascalia) const
{
    return ControlloDiNome<QRadioButton>(this, didascalia);
}

// Looked up by the exact title, spaces included, e.g. " NOLEGGIO: ".
QGroupBox* GestDoc::cornice(const QString& titolo) const
{
    return cornici_.value(titolo);
}

// Index 1 is the document page, added second in the constructor.
bool GestDoc::suDocumento() const
{
    return pagine_->currentIndex() == 1;
}

bool GestDoc::protetto(const std::function<void()>& lavoro, bool occupato)
{
    // A refusal (another workstation's change, a number already used) is no archive failure:
    // the clerk reads it as it stands.
    QString rifiuto;
    // EseguitoSuArchivio reports archive failures; a DocumentoRifiutato is caught inside the work,
    // so it never counts as one. The result is true only when the work ran and was not refused;
    // occupato is passed on as given.
    const bool fatto = EseguitoSuArchivio(QStringLiteral("L'OPERAZIONE SUL DOCUMENTO"), [&] {
        try {
            lavoro();
        } catch (const DocumentoRifiutato& e) {
            rifiuto = e.testo;
        }
    }, occupato);
    if (rifiuto.isEmpty())
        return fatto;
    ShowChoice(rifiuto);
    return false;
}

// ---------------------------------------------------------------- keys

bool GestDoc::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Only line edits are handled here; the filter is installed on the row's fields, the transport
    // date and time, and the reading date.
    auto* campo = qobject_cast<QLineEdit*>(oggetto);
    if (!campo)
        return QDialog::eventFilter(oggetto, evento);
    // On focus, empty fields get defaults: "PZ" for the unit, 1 for the quantity, 4 when
    // regole_.ivaAgevolata() holds and 22 otherwise for VAT, the document's date for dates and the
    // current time for the time.
    if (evento->type() == QEvent::FocusIn) {
        if (campo == lordo_)
            suggerimento_->setVisible(true);
        else if (campo == um_ && campo->text().trimmed().isEmpty())
            campo->setText(QStringLiteral("PZ"));
        else if (campo == qta_ && campo->text().trimmed().isEmpty())
            campo->setText(QStringLiteral("1"));
        else if (campo == iva_ && campo->text().trimmed().isEmpty())
            campo->setText(regole_.ivaAgevolata() ? QStringLiteral("4") : QStringLiteral("22"));
        else if ((campo == trasporto_ || campo == dataLettura_) && !dataDa(campo).isValid())
            campo->setText(testoData(documento_.testata.DatDoc));
        else if (campo == oraTrasporto_ && !QTime::fromString(campo->text().trimmed(), QStringLiteral("hh:mm")).isValid())
            campo->setText(QTime::currentTime().toString(QStringLiteral("hh:mm")));
        RiselezionaSeAttivo(campo);
    } else if (evento->type() == QEvent::FocusOut) {
        if (campo == lordo_)
            suggerimento_->setVisible(false);
        // leaving a price field by Tab or a click settles it as Enter does
        if (campo == digitato_)
            conciliaCampo(campo);
    } else if (evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (campo == codice_ && tasto == Qt::Key_F1) {
            fuoriMagazzino();
            return true;
        }
        // Any key with text typed in the code drops the price lists of the article found last,
        // which mostraArticolo set.
        if (campo == codice_ && !static_cast<QKeyEvent*>(evento)->text().isEmpty())
            prezziListino_ = {};
        // Up and Down in the gross price step through the article's price lists; the event is
        // consumed, so the cursor does not move.
        if (campo == lordo_ && (tasto == Qt::Key_Up || tasto == Qt::Key_Down)) {
            cicloListino(tasto == Qt::Key_Up ? 1 : -1);
            return true;
        }
        // F1 in the gross price opens the calculator; the event is consumed there too.
        if (campo == lordo_ && tasto == Qt::Key_F1) {
            calcolatore();
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

void GestDoc::keyPressEvent(QKeyEvent* evento)
{
    // Escape on a document goes back to the list, the screen's home; on the list it closes.
    if (evento->key() == Qt::Key_Escape && suDocumento()) {
        tornaAllElenco();
        return;
    }
    // On the list, Escape reaches QDialog, which calls reject.
    QDialog::keyPressEvent(evento);
}

// Closing asks first whether to save the changes of an open document; ANNULLA or a failed save
// keeps the dialog open.
void GestDoc::reject()
{
    if (lasciaDocumento())
        QDialog::reject();
}

void GestDoc::tornaAllElenco()
{
    if (!lasciaDocumento())
        return;
    pagine_->setCurrentIndex(0);
    elenco_->setFocus();
}

// True when the page may be left: on the list, with an unchanged document, after a save that
// succeeded, or with the changes dropped by NO.
bool GestDoc::lasciaDocumento()
{
    if (!suDocumento() || !modificato())
        return true;
    // Choice 1 is SI and 2 is NO; anything else cancels.
    switch (ShowChoice(QStringLiteral("SALVARE LE MODIFICHE?"), QStringLiteral("SI"), QStringLiteral("NO"), QStringLiteral("ANNULLA"))) {
    case 1: return salva();
    case 2: return true;
    default: return false;
    }
}

// A flat list of what the page shows of the document: the bound header fields (check boxes as 0 or
// 1), the rental fields, then every cell of the rows grid. Compared with firma_, which mostra
// takes, it tells whether anything changed.
QStringList GestDoc::firma() const
{
    QStringList f;
    for (const auto& [campo, w] : legami_) {
        if (campo->campo == CampoPagina(&P::email)) // documents do not keep it
            continue;
        const auto* opzione = qobject_cast<const QCheckBox*>(w);
        f << (opzione ? QString::number(opzione->isChecked()) : testoDi(w));
    }
    // The reading date and the machine fields are outside legami_, so they are added here.
    f << dataLettura_->text();
    for (const QList<QLineEdit*>& macchina : macchine_)
        for (const QLineEdit* c : macchina)
            f << c->text();
    for (int r = 0; r < modelloRighe_->rowCount(); ++r)
        for (int c = 0; c < modelloRighe_->columnCount(); ++c)
            f << modelloRighe_->index(r, c).data().toString();
    return f;
}

// daSalvare_ makes leaving ask even when the page matches its signature, as after duplica.
bool GestDoc::modificato() const
{
    return daSalvare_ || firma() != firma_;
}

// ---------------------------------------------------------------- list page

void GestDoc::scegliTipo(int numero)
{
    // A DDT asks whether it is a supplier's or a customer's and looks the type up again with the
    // answer; FORNITORE is choice 1.
    auto tipo = TipoDocumentoNumero(numero);
    if (!tipo)
        return;
    if (tipo->ddt) {
        const bool fornitore =
            ShowChoice(QStringLiteral("SELEZIONA MODALITA' DDT:"), QStringLiteral("FORNITORE"), QStringLiteral("CLIENTE")) == 1;
        tipo = TipoDocumentoNumero(numero, fornitore);
    }
    impostaTipo(*tipo);
    // A supplier's DDT starts with purchase prices ticked, a customer's with them off.
    if (tipo->ddt)
        prezzoAcquisto_->setChecked(tipo->ddtFornitore());
    caricaElenco();
    elenco_->setFocus();
}

// Sets the type and what depends on it: the rules' type number, the title, the rental frame, the
// external-jobs filter and the list headers. If the hidden filter was checked, the customer filter
// takes over, so the list never filters by an option not shown.
void GestDoc::impostaTipo(const TipoDocumento& tipo)
{
    tipo_ = tipo;
    regole_.numeroTipo = tipo.numero;
    setWindowTitle(tipo.titolo);
    setAccessibleName(tipo.titolo);
    corniceNoleggio_->setVisible(tipo.noleggio);
    esterni_->setVisible(tipo.riparazione);
    if (!tipo.riparazione && esterni_->isChecked())
        perCliente_->setChecked(true);
    modelloElenco_->setHorizontalHeaderLabels(colonneElenco(tipo));
}

// Empties the grid and elencati_ first, so an invalid type or an archive failure leaves an empty
// list; grid rows and elencati_ stay index for index, which apriDallElenco and vaiAlNumero rely
// on.
void GestDoc::caricaElenco()
{
    modelloElenco_->removeRows(0, modelloElenco_->rowCount());
    elencati_.clear();
    if (!tipo_.valido())
        return;
    CriteriDocumenti c;
    c.tipo = tipo_.tipo;
    c.testo = filtroTesto_->text().trimmed();
    c.dal = dataDa(dal_);
    c.al = dataDa(al_);
    // FiltriElenco[i] matches filtri_[i] by construction; the radio buttons are exclusive, so only
    // one is checked.
    for (int i = 0; i < filtri_.size(); ++i)
        if (filtri_.at(i)->isChecked())
            c.filtro = FiltriElenco[i].second;
    protetto([&] { elencati_ = ElencoDocumenti(c); });
    for (const TestataDocumento& t : elencati_) {
        QList<QStandardItem*> riga;
        const bool riparazione = tipo_.riparazione;
        // For repair sheets the last two cells show the fault and a ticked or empty box for
        // readiness.
        for (const QString& v : {QString::number(t.ID), QString::number(t.NrDoc), testoData(t.DatDoc), t.Ditta, t.Titol,
                                 riparazione ? t.Difetto : t.Citta,
                                 riparazione ? (t.Pronto ? QStringLiteral("☑") : QStringLiteral("☐")) : t.Prov})
            riga << new QStandardItem(v);
        modelloElenco_->appendRow(riga);
    }
}

// Opens by the row's ID, not its number, passing the type's supplier-DDT flag; no selection or no
// document from the archive does nothing.
void GestDoc::apriDallElenco()
{
    const int riga = elenco_->currentIndex().row();
    if (riga < 0 || riga >= elencati_.size())
        return;
    const qlonglong id = elencati_.at(riga).ID;
    std::optional<Documento> d;
    if (protetto([&] { d = Apri(id, tipo_.ddtFornitore()); }) && d)
        mostra(*d);
}

// Searches only the rows already listed, by document number; a number not listed just selects the
// last row, and text that is no number reads as 0.
void GestDoc::vaiAlNumero()
{
    const QString risposta = AskValue(QStringLiteral("RICERCA"), QStringLiteral("Inserire il documento da aprire"), QString());
    if (risposta.trimmed().isEmpty() || !tipo_.valido())
        return;
    const qlonglong numero = risposta.trimmed().toLongLong();
    for (int i = 0; i < elencati_.size(); ++i)
        if (elencati_.at(i).NrDoc == numero) {
            elenco_->selectRow(i);
            apriDallElenco();
            return;
        }
    if (!elencati_.isEmpty())
        elenco_->selectRow(int(elencati_.size()) - 1);
}

// Sets the type, loads the list with its current filters, then opens the document by number; false
// when the type is unknown, the archive fails or no document has that number.
bool GestDoc::apriNumero(int numeroTipo, qlonglong numero)
{
    const auto tipo = TipoDocumentoNumero(numeroTipo);
    if (!tipo)
        return false;
    impostaTipo(*tipo);
    caricaElenco();
    std::optional<Documento> d;
    if (!protetto([&] { d = ApriNumero(*tipo, numero); }) || !d)
        return false;
    mostra(*d);
    return true;
}

// A blank document of the current type dated on the working day; elimina also uses it to clear the
// page. The e-mail is cleared here because mostra leaves email_ as it is.
void GestDoc::nuovo()
{
    if (!tipo_.valido())
        return;
    Documento d;
    d.tipo = tipo_;
    d.testata.DatDoc = sessione().DataLavoro.isValid() ? sessione().DataLavoro : QDate::currentDate();
    // A rental document gets an empty reading, so the rental frame has something to show and read
    // back.
    if (tipo_.noleggio)
        d.noleggio = LetturaNoleggio{};
    email_.clear();
    regole_.listino = 0;
    mostra(d);
    MettiFuoco(ditta_);
}

// ---------------------------------------------------------------- the document on the page

void GestDoc::mostra(const Documento& d)
{
    // The type is switched only when the document carries a valid type different from the current
    // one.
    documento_ = d;
    if (documento_.tipo.valido() && documento_.tipo.numero != tipo_.numero)
        impostaTipo(documento_.tipo);
    // The price list follows the document's header.
    regole_.listino = documento_.testata.NrList;
    // A rental document without a reading gets an empty one, so leggiNoleggio has somewhere to
    // store what is typed.
    if (documento_.tipo.noleggio && !documento_.noleggio)
        documento_.noleggio = LetturaNoleggio{};
    // Order matters: chiudiVarianti may read the header back, so the controls must already show
    // this document.
    mostraTestata();
    svuotaVoce();
    chiudiVarianti();
    mostraTotali();
    statoPulsanti();
    pagine_->setCurrentIndex(1);
    // Taken last, after every control shows the document, so an untouched page compares equal.
    daSalvare_ = false;
    firma_ = firma();
}

// A new document can only be saved; the stored-document buttons wait for a stored one, and the
// quote's unloading also needs a quote.
void GestDoc::statoPulsanti()
{
    const bool memorizzato = !documento_.nuovo();
    for (QPushButton* p : std::as_const(suMemorizzato_))
        p->setEnabled(memorizzato);
    scaricaPreventivo_->setEnabled(memorizzato && documento_.tipo.preventivo);
}

// Goes through a combined copy of header and e-mail, since the table's members all point into
// PaginaTestata.
void GestDoc::mostraTestata()
{
    const PaginaTestata pagina{documento_.testata, email_};
    for (const auto& [campo, w] : legami_)
        mostraCampo(w, *campo, pagina);
    mostraNoleggio();
}

// Reads every bound control into a copy, then writes the header and the e-mail back; NrList is not
// on the page, so it comes from regole_.listino.
void GestDoc::leggiTestata()
{
    PaginaTestata pagina{documento_.testata, email_};
    for (const auto& [campo, w] : legami_)
        leggiCampo(w, *campo, pagina);
    // Assigning the page's copy keeps only its header part; the e-mail goes to email_ on the next
    // line.
    documento_.testata = pagina;
    email_ = pagina.email;
    documento_.testata.NrList = regole_.listino;
    // Rental fields are read too, when the document has a reading.
    leggiNoleggio();
}

// A document without a reading shows an empty one. The period shows its caption when its code is
// among PeriodiNoleggio, otherwise the stored code itself.
void GestDoc::mostraNoleggio()
{
    const LetturaNoleggio l = documento_.noleggio.value_or(LetturaNoleggio{});
    dataLettura_->setText(testoData(l.DataLettura));
    periodo_->setText(l.Periodo);
    for (const PeriodoNoleggio& p : PeriodiNoleggio())
        if (p.codice == l.Periodo)
            periodo_->setText(p.didascalia);
    const MacchinaNoleggio* macchine[] = {&l.prima, &l.seconda};
    for (std::size_t m = 0; m < macchine_.size(); ++m)
        for (std::size_t i = 0; i < std::size(CampiMacchina); ++i) {
            const CampoMacchina& c = CampiMacchina[i];
            // Field i of machine m shows entry i of CampiMacchina; counters marked vuotoSeZero
            // show empty when zero.
            macchine_[m].at(qsizetype(i))->setText(std::visit(
                Casi{
                    [&](Money MacchinaNoleggio::*v) { return (macchine[m]->*v).toDisplay(); },
                    [&](int MacchinaNoleggio::*v) {
                        const int n = macchine[m]->*v;
                        return c.vuotoSeZero && n == 0 ? QString() : QString::number(n);
                    },
                },
                c.campo));
        }
}

// Does nothing for a document without a reading. Counters are read with toInt, so a non-number, or
// a number with a thousands dot, gives 0.
void GestDoc::leggiNoleggio()
{
    if (!documento_.noleggio)
        return;
    LetturaNoleggio& l = *documento_.noleggio;
    l.DataLettura = dataDa(dataLettura_);
    MacchinaNoleggio* macchine[] = {&l.prima, &l.seconda};
    for (std::size_t m = 0; m < macchine_.size(); ++m)
        for (std::size_t i = 0; i < std::size(CampiMacchina); ++i) {
            const QLineEdit* campo = macchine_[m].at(qsizetype(i));
            std::visit(Casi{
                           [&](Money MacchinaNoleggio::*v) { macchine[m]->*v = ImportoDigitato(campo); },
                           [&](int MacchinaNoleggio::*v) { macchine[m]->*v = campo->text().toInt(); },
                       },
                       CampiMacchina[i].campo);
        }
}

// Recomputes the totals from documento_ as it stands, without reading the page, so callers read
// the header first when it may have changed; it also refreshes the rows grid.
void GestDoc::mostraTotali()
{
    // The company's regimeMinimo flag is set on the document before each calculation here,
    // whatever the document was loaded with.
    documento_.regimeMinimo = regole_.regimeMinimo;
    const TotaliDocumento t = Ricalcola(documento_);
    pezzi_->setText(testoNumero(t.pezzi));
    lordoTotale_->setText(t.lordo.toString());
    nettoTotale_->setText(t.imponibile.toString());
    imposta_->setText(t.imposta.toString());
    totaleFattura_->setText(t.totale.toString());
    modelloRighe_->aggiorna();
}

void GestDoc::ricalcola()
{
    leggiTestata();
    mostraTotali();
}

// ---------------------------------------------------------------- customer

void GestDoc::cercaCliente()
{
    // Enter on the customer: an empty name moves on to Titolare, no match keeps the typed name as
    // a new customer, one match is taken at once and several open the chooser.
    const QString chiave = ditta_->currentText().trimmed();
    if (chiave.isEmpty()) {
        MettiFuoco(titolare_);
        return;
    }
    QList<RigaRicercaCliente> trovati;
    if (!protetto([&] { trovati = RicercaClienti(chiave, OrdineRicercaClienti::Nominativo); }))
        return;
    if (trovati.isEmpty()) {
        // The page is read first so that IntestaDocumento works on the header as shown.
        leggiTestata();
        IntestaDocumento(documento_.testata, Cliente{});
        documento_.testata.Ditta = chiave;
        email_.clear();
        regole_.listino = 0;
        mostraTestata();
        mostraTotali();
        MettiFuoco(titolare_);
        return;
    }
    applicaCliente(trovati.size() == 1 ? trovati.first().Nominativo : sceltaCliente_(chiave));
}

// Opens the chooser with whatever is typed, even nothing.
void GestDoc::ricercaCliente()
{
    applicaCliente(sceltaCliente_(ditta_->currentText().trimmed()));
}

// An empty choice, e.g. a cancelled chooser, changes nothing. Otherwise the customer's data goes
// into the header, the e-mail and price list are taken from it, and a rental document takes its
// reading from the customer's contract.
void GestDoc::applicaCliente(const QString& nome)
{
    if (nome.trimmed().isEmpty())
        return;
    std::optional<Cliente> c;
    if (!protetto([&] { c = ClienteDiNome(nome); }) || !c)
        return;
    leggiTestata();
    IntestaDocumento(documento_.testata, *c);
    email_ = c->EMail;
    // The price list follows the header IntestaDocumento just filled.
    regole_.listino = documento_.testata.NrList;
    if (documento_.tipo.noleggio)
        documento_.noleggio = LetturaDaContratto(*c);
    mostraTestata();
    mostraTotali();
    MettiFuoco(note_);
}

// Stores the header's customer; a field too long for the archive is named and nothing else
// happens.
void GestDoc::salvaCliente()
{
    leggiTestata();
    EsitoSalvaCliente esito;
    if (!protetto([&] { esito = SalvaClienteDaTestata(documento_.testata, email_); }))
        return;
    if (!esito.campoTroppoLungo.isEmpty()) {
        ShowChoice(AvvisoCampoTroppoLungo + QStringLiteral(" ") + esito.campoTroppoLungo);
        return;
    }
    // A customer stored with an ID joins the Ditta list when its name is not there yet, so it can
    // be picked without reopening the screen.
    if (esito.id != 0 && ditta_->findText(documento_.testata.Ditta) < 0)
        ditta_->addItem(documento_.testata.Ditta);
}

// ---------------------------------------------------------------- row entry

void GestDoc::fuoriMagazzino()
{
    // A free row: code "!", VAT 4 or 22 by the same rule as the focus default, and focus on the
    // description, since no article supplies it.
    svuotaVoce();
    voce_.codice = Libera;
    voce_.iva = regole_.ivaAgevolata() ? 4 : 22;
    mostraVoce();
    MettiFuoco(descrizione_);
}

void GestDoc::invioCodice()
{
    // Codes are upper-cased before the lookup and shown back that way.
    const QString chiave = codice_->text().trimmed().toUpper();
    if (chiave.isEmpty()) {
        MettiFuoco(codice_);
        return;
    }
    if (chiave == Libera) {
        fuoriMagazzino();
        return;
    }
    // The entry is cleared before the lookup, so a failed search leaves only the code.
    svuotaVoce();
    codice_->setText(chiave);
    std::optional<ArticoloTrovato> trovato;
    if (!protetto([&] { trovato = TrovaArticolo(chiave, OrdineRicerca::Documento, ScegliConFiltroAnag(this)); }))
        return;
    if (!trovato) {
        ShowChoice(QStringLiteral("ARTICOLO NON TROVATO"));
        MettiFuoco(codice_);
        return;
    }
    const Articolo& articolo = trovato->articolo;
    const std::optional<Variante>& variante = trovato->variante;
    voce_ = VoceDaArticolo(articolo, regole_);
    mostraArticolo(articolo);
    // A variant's barcode already fixes size and colour, so the focus goes straight to the
    // quantity.
    if (variante) {
        voce_.varianteBarcode = QString::number(variante->barcode);
        voce_.taglia = variante->descrizioneTaglia.trimmed();
        voce_.colore = variante->descrizioneColore.trimmed();
        mostraVoce();
        MettiFuoco(qta_);
        return;
    }
    mostraVoce();
    // An article with a size table opens the variants grid only when barcodes exist for it;
    // otherwise, or on an archive failure, the focus goes to the quantity.
    if (!articolo.TabTag.trimmed().isEmpty()) {
        bool mostrata = false;
        protetto([&] {
            const MatriceVarianti m = CaricaVarianti(articolo.Codice);
            if (m.barcode.isEmpty())
                return;
            varianti_->mostra(CaricaList(articolo.Codice, articolo.TabTag));
            mostrata = true;
        });
        if (mostrata) {
            corniceVarianti_->setVisible(true);
            varianti_->setFocus();
            // Starts on the first size column of the first row.
            varianti_->setCurrentCell(0, GrigliaGiacenze::PrimaTaglia);
            return;
        }
    }
    MettiFuoco(qta_);
}

// Keeps the article's price lists for the arrow keys and whether it takes serial numbers, for
// inserisci; the stock warning depends on whether Titolare is filled.
void GestDoc::mostraArticolo(const Articolo& a)
{
    prezziListino_ = PrezziListino(a);
    matricola_ = a.Matricola;
    disponibile_->setText(QString::number(a.Qta));
    avviso_->setText(AvvisoScorta(a, !titolare_->text().trimmed().isEmpty()));
    for (qsizetype i = 0; i < info_.size(); ++i)
        info_.at(i)->setText(InfoArticolo[i].second(a));
    acquisto_->setText(AcquistoCamuffato(AcquistoIvato(a.prezzi)));
}

// Size, colour and variant barcode are not on the page and stay as the lookup or the chosen
// variant set them.
void GestDoc::leggiVoce()
{
    voce_.codice = codice_->text().trimmed(); // the article's own code, as the lookup put it there
    voce_.descrizione = descrizione_->text().trimmed();
    voce_.um = um_->text().trimmed();
    voce_.quantita = numero(qta_);
    voce_.lordo = ImportoDigitato(lordo_);
    voce_.scontoEuro = ImportoDigitato(scontoEuro_);
    voce_.scontoPercento = numero(scontoPercento_);
    voce_.netto = ImportoDigitato(netto_);
    voce_.importo = ImportoDigitato(importo_);
    voce_.iva = numero(iva_);
    voce_.omaggio = omaggio_->isChecked();
}

// Clears digitato_ first, since writing the fields is no typing to settle. With no code, quantity
// and VAT show empty rather than their defaults.
void GestDoc::mostraVoce()
{
    digitato_ = nullptr;
    codice_->setText(voce_.codice);
    descrizione_->setText(voce_.descrizione);
    um_->setText(voce_.um);
    qta_->setText(voce_.codice.isEmpty() ? QString() : testoNumero(voce_.quantita));
    lordo_->setText(voce_.lordo.toDisplay());
    scontoEuro_->setText(voce_.scontoEuro.toDisplay());
    scontoPercento_->setText(testoNumero(voce_.scontoPercento));
    netto_->setText(voce_.netto.toDisplay());
    importo_->setText(voce_.importo.toDisplay());
    iva_->setText(voce_.codice.isEmpty() ? QString() : testoNumero(voce_.iva, 2));
    omaggio_->setChecked(voce_.omaggio);
}

// Quantity 0 whatever VoceRiga starts with; the article panel, the warnings and matricola_ are
// cleared too.
void GestDoc::svuotaVoce()
{
    voce_ = VoceRiga{};
    voce_.quantita = 0;
    matricola_ = false;
    mostraVoce();
    avviso_->clear();
    disponibile_->clear();
    acquisto_->clear();
    for (QLabel* l : std::as_const(info_))
        l->clear();
}

// Same order as zonaRiga's fields; confermaCampo walks it on Enter.
std::array<QLineEdit*, 10> GestDoc::campiVoce() const
{
    return {codice_, descrizione_, um_, qta_, lordo_, scontoEuro_, scontoPercento_, netto_, importo_, iva_};
}

// Settles the field, then moves to the next one; after Iva, the last, the focus goes to OMAGGIO,
// where Enter inserts. A refused entry keeps the focus on the field.
void GestDoc::confermaCampo(QLineEdit* campo)
{
    if (!conciliaCampo(campo))
        return;
    const std::array<QLineEdit*, 10> ordine = campiVoce();
    // e.g. Enter on Imp.Lordo, index 4, moves to Sconto €, index 5.
    const auto dopo = std::find(ordine.begin(), ordine.end(), campo) + 1;
    if (dopo < ordine.end())
        MettiFuoco(*dopo);
    else
        omaggio_->setFocus(Qt::TabFocusReason);
}

// True when no price field is pending or settling it was accepted.
bool GestDoc::conciliaInSospeso()
{
    return !digitato_ || conciliaCampo(digitato_);
}

// The other price fields follow the one typed in; false when the entry was refused.
bool GestDoc::conciliaCampo(QLineEdit* campo)
{
    // Cleared first, so a refused entry does not leave the field pending.
    digitato_ = nullptr;
    const Money importoPrima = voce_.importo;
    const VoceRiga prima = voce_;
    leggiVoce();
    // A refused entry is put back and the field keeps the focus; no other field is worked out.
    if (!voceNeiLimiti(campo, prima))
        return false;
    // A field passed through with Enter changes nothing: the percent shown only approximates a
    // net price or a discount in euro typed before it.
    if (campo == lordo_ && voce_.lordo != prima.lordo)
        ConfermaLordo(voce_);
    else if (campo == scontoEuro_)
        ConfermaScontoEuro(voce_);
    else if (campo == scontoPercento_ && voce_.scontoPercento != prima.scontoPercento)
        ConfermaScontoPercento(voce_);
    else if (campo == importo_ && voce_.importo != importoPrima)
        ConfermaImporto(voce_);
    else if (campo == netto_)
        ConfermaNetto(voce_);
    // Shows the worked-out entry, which also clears digitato_ again.
    mostraVoce();
    return true;
}

bool GestDoc::voceNeiLimiti(QLineEdit* campo, const VoceRiga& prima)
{
    // A barcode scanned into "Qtà:" is no quantity: the entry goes back to what it held.
    const QString motivo = LimiteVoce(voce_);
    if (motivo.isEmpty())
        return true;
    // The reason is shown, the entry restored to prima and the focus returned to the field being
    // settled.
    ShowChoice(motivo);
    voce_ = prima;
    mostraVoce();
    MettiFuoco(campo);
    return false;
}

// Up gives +1 and Down -1; PosizioneListino works out the next index, and the price is written
// with two decimals, right-aligned in 11 characters.
void GestDoc::cicloListino(int passo)
{
    posizioneListino_ = PosizioneListino(posizioneListino_, passo);
    lordo_->setText(prezziListino_[posizioneListino_].toPlain(2).rightJustified(11));
    RiselezionaSeAttivo(lordo_);
}

// Starts from the gross price and VAT typed; on OK the gross takes the calculator's total. setText
// marks no field as typed, so only Enter on the field settles the new gross.
void GestDoc::calcolatore()
{
    Calcolatrice c(lordo_->text().trimmed(), iva_->text().trimmed(), this);
    if (c.exec() == QDialog::Accepted)
        lordo_->setText(c.totale());
    MettiFuoco(lordo_);
}

// Does nothing without a code. Settles a pending price field, reads the entry and checks its
// limits, returning the focus to Qtà on a refusal; an article with serial numbers may add the
// chosen one to the description.
void GestDoc::inserisci(bool svuota)
{
    if (codice_->text().trimmed().isEmpty())
        return;
    if (!conciliaInSospeso())
        return;
    const VoceRiga prima = voce_;
    leggiVoce();
    if (!voceNeiLimiti(qta_, prima))
        return;
    // Asks only when the archive holds serial numbers for the code; an empty choice leaves the
    // description as it is.
    if (matricola_ && voce_.codice != Libera) {
        bool conMatricole = false;
        protetto([&] { conMatricole = !MatricoleDi(voce_.codice).isEmpty(); });
        if (conMatricole) {
            const QString scelta = sceltaMatricola_(voce_.codice);
            if (!scelta.isEmpty())
                voce_.descrizione += QStringLiteral(" Matricola: ") + scelta;
        }
    }
    aggiungiRiga(RigaDaVoce(voce_, regole_));
    // svuota is false from the variants grid, and from OMAGGIO while the grid is open, so the
    // article stays for its next size.
    if (svuota) {
        svuotaVoce();
        MettiFuoco(codice_);
    } else {
        varianti_->setFocus();
    }
}

// Adds the row, reads the header, which may have been typed meanwhile, recomputes, and scrolls to
// the new row.
void GestDoc::aggiungiRiga(RigaDocumento riga)
{
    documento_.righe << std::move(riga);
    leggiTestata();
    mostraTotali();
    righe_->scrollToBottom();
}

// A cell that is no choice is ignored. The chosen size and colour go into the entry, with that
// cell's stock as the quantity, and the focus goes to Qtà to adjust it.
void GestDoc::sceltaVariante(int riga, int colonna)
{
    const auto scelta = varianti_->sceltaIn(riga, colonna);
    if (!scelta)
        return;
    leggiVoce();
    // A zero barcode means none, so the field stays empty.
    voce_.varianteBarcode = scelta->barcode == 0 ? QString() : QString::number(scelta->barcode);
    voce_.taglia = scelta->taglia;
    voce_.colore = scelta->colore;
    voce_.quantita = scelta->quantita;
    disponibile_->setText(QString::number(scelta->quantita));
    avviso_->setText(AvvisoQuantita(scelta->quantita));
    mostraVoce();
    MettiFuoco(qta_);
}

// Adds one row per size of the current grid row whose stock is above zero, each with that stock as
// quantity and the entry's other values; it checks no limits and asks no serial number, unlike
// inserisci.
void GestDoc::tuttaLaRiga()
{
    const int riga = varianti_->currentRow();
    if (codice_->text().trimmed().isEmpty() || riga < 0)
        return;
    leggiVoce();
    for (int c = GrigliaGiacenze::PrimaTaglia; c < varianti_->columnCount(); ++c) {
        const auto scelta = varianti_->sceltaIn(riga, c);
        if (!scelta || scelta->quantita <= 0)
            continue;
        VoceRiga v = voce_;
        v.varianteBarcode = scelta->barcode == 0 ? QString() : QString::number(scelta->barcode);
        v.taglia = scelta->taglia;
        v.colore = scelta->colore;
        v.quantita = scelta->quantita;
        documento_.righe << RigaDaVoce(v, regole_);
    }
    leggiTestata();
    mostraTotali();
    righe_->scrollToBottom();
}

// Leaves early when the grid is hidden and empty; otherwise hides and empties it, clears the
// entry, recomputes and returns the focus to the code.
void GestDoc::chiudiVarianti()
{
    if (!corniceVarianti_->isVisible() && varianti_->rowCount() == 0)
        return;
    corniceVarianti_->setVisible(false);
    varianti_->svuota();
    svuotaVoce();
    leggiTestata();
    mostraTotali();
    MettiFuoco(codice_);
}

// Removes the selected row after SI; with no selection nothing happens.
void GestDoc::cancellaRiga()
{
    const int riga = righe_->currentIndex().row();
    if (riga < 0 || riga >= documento_.righe.size())
        return;
    if (ShowChoice(QStringLiteral("Elimino la riga corrente ?"), QStringLiteral("SI"), QStringLiteral("NO")) != 1)
        return;
    documento_.righe.removeAt(riga);
    leggiTestata();
    mostraTotali();
}

// Takes the row out of the document into the entry, so inserting it again after editing replaces
// it, while leaving without inserting drops it.
void GestDoc::richiamaRiga()
{
    const int riga = righe_->currentIndex().row();
    if (riga < 0 || riga >= documento_.righe.size())
        return;
    voce_ = VoceDaRiga(documento_.righe.takeAt(riga));
    mostraVoce();
    leggiTestata();
    mostraTotali();
    MettiFuoco(codice_);
}

// ---------------------------------------------------------------- document actions

bool GestDoc::salva()
{
    // Saves a copy, so documento_ stays as shown when the save fails or is refused.
    leggiTestata();
    Documento copia = documento_;
    EsitoSalvataggio esito = EsitoSalvataggio::Salvato;
    const bool fatto = protetto([&] { esito = Salva(copia, sessione().DataLavoro); }, true);
    if (!fatto)
        return false;
    // No company header, or a limit broken: the reason is shown and the page keeps the unsaved
    // document.
    if (esito == EsitoSalvataggio::SenzaIntestazione) {
        ShowChoice(AvvisoSenzaIntestazione);
        return false;
    }
    if (esito == EsitoSalvataggio::FuoriLimite) {
        ShowChoice(copia.fuoriLimite());
        return false;
    }
    // After a save: purchase prices off, the stored copy shown with a fresh signature, and the
    // list reloaded with the saved document selected.
    prezzoAcquisto_->setChecked(false);
    mostra(copia); // the e-mail typed stays: documents do not keep it
    // mostra enables it for a stored quote; right after a save it stays off.
    scaricaPreventivo_->setEnabled(false);
    caricaElenco();
    for (int i = 0; i < elencati_.size(); ++i)
        if (elencati_.at(i).ID == documento_.testata.ID)
            elenco_->selectRow(i);
    return true;
}

// Duplica prepares a copy of the stored document with the working date, shown on the page;
// daSalvare_ makes leaving ask to save though the page matches it.
void GestDoc::duplica()
{
    if (documento_.nuovo())
        return;
    leggiTestata();
    Duplica(documento_, sessione().DataLavoro);
    mostra(documento_);
    daSalvare_ = true;
    ShowChoice(QStringLiteral("DUPLICA DOCUMENTO COMPLETATA"));
}

// After SI and a deletion, the page shows a blank document of the same type and the list is
// reloaded.
void GestDoc::elimina()
{
    if (documento_.nuovo())
        return;
    if (ShowChoice(QStringLiteral("Elimino il documento corrente ?"), QStringLiteral("SI"), QStringLiteral("NO")) != 1)
        return;
    if (!protetto([this] { Elimina(documento_); }))
        return;
    nuovo();
    caricaElenco();
}

void GestDoc::scaricaPreventivo()
{
    if (documento_.nuovo())
        return;
    if (protetto([this] { ScaricaPreventivo(documento_); }))
        mostra(documento_);
    // Disabled after the attempt, even after mostra enabled it again.
    scaricaPreventivo_->setEnabled(false);
}

void GestDoc::stampa()
{
    leggiTestata();
    // Without a customer nothing is printed.
    if (documento_.testata.Ditta.trimmed().isEmpty()) {
        ShowChoice(AvvisoNessunDocumento);
        return;
    }
    // What the print sets is the document's, saved with it.
    TestataDocumento& t = documento_.testata;
    // An empty Colli becomes "0"; with STAMPA DATA & ORA the transport date becomes the working
    // day and the time the current one.
    if (t.Colli.trimmed().isEmpty())
        t.Colli = QStringLiteral("0");
    if (dataOra_->isChecked()) {
        t.DatTra = sessione().DataLavoro.isValid() ? sessione().DataLavoro : QDate::currentDate();
        t.OraTra = QTime::currentTime().toString(QStringLiteral("hh:mm"));
    }
    // Shown back, so the signature sees these changes and a stored document counts as modified,
    // which asks to save.
    mostraTestata();
    // The paper is the stored document: changes are saved first or not printed.
    if (modificato()
        && (ShowChoice(QStringLiteral("SALVARE LE MODIFICHE?"), QStringLiteral("SI"), QStringLiteral("NO")) != 1 || !salva()))
        return;
    OpzioniStampaDocumento o;
    o.prezzi = prezziDdt_->isChecked();
    o.accompagnatoria = accompagnatoria_->isChecked();
    o.logo = stampaLogo_->isChecked();
    EsitoStampaDocumento esito;
    if (!protetto([&] {
            const std::optional<Documento> memorizzato = Apri(documento_.testata.ID, documento_.tipo.ddtFornitore());
            // A document missing from the archive gives an error result rather than a print.
            esito = memorizzato ? StampaDocumento(*memorizzato, o, LeggiIntestazioneDocumento())
                                : EsitoStampaDocumento{{}, QStringLiteral("DOCUMENTO NON TROVATO NELL'ARCHIVIO")};
        }))
        return;
    if (!esito.riuscita())
        ShowChoice(esito.errore);
}

// Prints from the page's document, after reading the header, on the session's ticket printer; an
// error text is shown, and an archive failure is reported by protetto.
void GestDoc::ricevuta()
{
    leggiTestata();
    QString errore;
    if (protetto([&] { errore = StampaRicevutaRiparazione(documento_, LeggiDatiRicevuta(), sessione().StampanteTicket); })
        && !errore.isEmpty())
        ShowChoice(errore);
}

// The label printer comes from the configuration file; uscita_, when set, replaces the default
// output.
void GestDoc::etichetta()
{
    leggiTestata();
    QString errore;
    const QString stampante = StampanteEtichettaRiparazione(sessione().fileConfigurazione());
    if (protetto([&] { errore = StampaEtichettaRiparazione(documento_, stampante, uscita_ ? *uscita_ : UscitaPredefinita()); })
        && !errore.isEmpty())
        ShowChoice(errore);
}

// Loads brands and seasons for the chooser; each time it emits inserisci, stock rows for the
// chosen brands and seasons are appended and the totals recomputed while it stays open.
void GestDoc::daGiacenza()
{
    QStringList marche, stagioni;
    if (!protetto([&] {
            marche = MarcheInAnagrafica();
            stagioni = StagioniInAnagrafica();
        }))
        return;
    Marche scelta(marche, stagioni, this);
    connect(&scelta, &Marche::inserisci, this, [this](const QStringList& m, const QStringList& s) {
        QList<RigaDocumento> nuove;
        if (!protetto([&] { nuove = RigheDaGiacenza(m, s, regole_); }))
            return;
        documento_.righe << nuove;
        leggiTestata();
        mostraTotali();
        righe_->scrollToBottom();
    });
    scelta.exec();
}

// Appends the rows of a movement register whose number is typed; an empty answer does nothing.
void GestDoc::daMovimenti()
{
    const QString numero = AskValue(QStringLiteral("RICERCA"), QStringLiteral("Inserire il numero del registro movimenti da inserire"), QString());
    if (numero.trimmed().isEmpty())
        return;
    QList<RigaDocumento> nuove;
    if (!protetto([&] { nuove = RigheDaMovimenti(numero, regole_); }))
        return;
    documento_.righe << nuove;
    leggiTestata();
    mostraTotali();
    righe_->scrollToBottom();
}

void GestDoc::alCosto()
{
    // The stored rows take their cost as price; the totals follow at the next save.
    if (documento_.nuovo())
        return;
    for (RigaDocumento& r : documento_.righe) {
        // Rows that are not articles are skipped and keep their price.
        if (!r.articolo())
            continue;
        // Each row has its own protetto, so a failure on one row is reported and the loop goes on
        // with the next.
        protetto([&] {
            if (const auto a = LeggiArticolo(r.CodP)) {
                r.PrezzoP = AcquistoIvato(a->prezzi);
                r.TotP = Money(); // worth the new price less its discount
                r.TotP = ValoreRiga(r);
            }
        });
    }
    // Only the grid and the totals are refreshed; the header is not read back here.
    mostraTotali();
}
