/*
 * Shows the shop's partners in a form beside a searchable list, and creates, saves, deletes and
 * prints them. The CampiCliente table drives the whole form: nuovoCampo makes one control per row
 * and binds it in legami_, and campiCliente lays it out. The fields move one way through mostra
 * and mostraCampo, which copy cliente_ onto the controls, and the other way through leggi and
 * leggiCampo, which read the controls back into a Cliente. The list comes from ModelloClienti, and
 * corrente_ and cliente_ tie its selected row to the partner on the form. Each archive call runs
 * inside EseguitoSuArchivio, and the screen moves on only when that call returns true.
 */
#include "accounts/screens/FClienti.h"

#include "accounts/Comuni.h"
#include "accounts/ModuloPrivacy.h"
#include "accounts/PartitaIva.h"
#include "ui/screens/FiltroCli.h"
#include "core/Testo.h"
#include "db/Database.h"
#include "pdf/Pdf.h"
#include "ui/EseguitoSuArchivio.h"
#include "ui/screens/SceltaCom.h"
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <variant>

namespace {

// How a partner's field is typed: a text; the price list, its number shown also when 0; a
// percent; an amount; a count, empty at 0; a date "dd/MM/yyyy"; a list of the table's entries
// only, or one that also takes what is typed; an option.
enum class TipoCampo { Testo, Listino, Percento, Importo, Contatore, Data, Lista, ListaAperta, Opzione };

} // namespace

// One field of the partner form: its group and place (the label's row and column, the field's
// width), the Clienti column, the caption, the member it shows and reads back and its kind. Tab
// and Enter follow the table's order, which is the form's: row by row, left to right.
struct CampoCliente {
    ZonaCliente zona;
    int riga;
    int posto;
    int larghezza;
    const char* colonna;
    const char* etichetta;
    // The member pointer's type picks which branch of mostraCampo and leggiCampo runs, so a row's
    // kind and its member's type must agree; a bool member, for example, expects a button.
    std::variant<QString Cliente::*, int Cliente::*, double Cliente::*, Money Cliente::*, QDate Cliente::*, bool Cliente::*> campo;
    // A table row that names no kind gets a plain text field.
    TipoCampo tipo = TipoCampo::Testo;
};

namespace {

using Z = ZonaCliente;
using T = TipoCampo;
using C = Cliente;

// The machine rows use grid rows 2 and 3 of the contract box. Macchina1's column titles go on row
// 1 (riga - 1), and the period options fill row 0 from column 3, beside Noleggio at (0,0) and the
// reading date's label and field at (0,1) and (0,2).
const CampoCliente CampiCliente[] = {
    {Z::Anagrafica, 0, 0, 3, "Nominativo", "Ditta:", &C::Nominativo},
    {Z::Anagrafica, 0, 4, 3, "Titol", "Titolare:", &C::Titol},
    {Z::Anagrafica, 1, 0, 3, "Via", "Indirizzo:", &C::Via},
    {Z::Anagrafica, 1, 4, 1, "Cap", "Cap:", &C::Cap},
    {Z::Anagrafica, 1, 6, 1, "List", "N.Listino:", &C::List, T::Listino},
    {Z::Anagrafica, 2, 0, 3, "Citta", "Citta:", &C::Citta},
    {Z::Anagrafica, 2, 4, 1, "Prov", "Prov:", &C::Prov},
    {Z::Anagrafica, 2, 6, 1, "Fidelity", "Fidelity:", &C::Fidelity},
    {Z::Anagrafica, 3, 0, 1, "PIva", "P. Iva:", &C::PIva},
    {Z::Anagrafica, 3, 2, 1, "CodFisc", "C. F.:", &C::CodFisc},
    {Z::Anagrafica, 3, 4, 1, "Sconto1", "Sconto:", &C::Sconto1, T::Percento},
    {Z::Anagrafica, 3, 6, 1, "Sconto2", "+", &C::Sconto2, T::Percento},
    {Z::Anagrafica, 4, 0, 1, "Tel", "Telefono:", &C::Tel},
    {Z::Anagrafica, 4, 2, 1, "Tel2", "Telefono 2:", &C::Tel2},
    {Z::Anagrafica, 4, 4, 3, "Tel3", "Telefono 3:", &C::Tel3},
    {Z::Anagrafica, 5, 0, 1, "Cell", "Cellulare:", &C::Cell},
    {Z::Anagrafica, 5, 2, 1, "Cell2", "Cellulare 2:", &C::Cell2},
    {Z::Anagrafica, 5, 4, 3, "Fax", "Fax:", &C::Fax},
    {Z::Anagrafica, 6, 0, 3, "EMail", "E-mail:", &C::EMail},
    {Z::Anagrafica, 6, 4, 3, "Sito", "Sito:", &C::Sito},
    {Z::Anagrafica, 7, 0, 3, "Dest", "Destinaz.:", &C::Dest},
    {Z::Anagrafica, 7, 4, 3, "Dest2", "Destinaz. 2:", &C::Dest2},
    {Z::Anagrafica, 8, 0, 3, "Pagam", "Pagam.:", &C::Pagam, T::ListaAperta},
    {Z::Anagrafica, 8, 4, 3, "Banca", "Banca:", &C::Banca, T::Lista},
    {Z::Anagrafica, 9, 0, 7, "Note", "Note:", &C::Note},
    {Z::Contratto, 0, 0, 1, "Noleggio", "Noleggio", &C::Noleggio, T::Opzione},
    {Z::Contratto, 0, 1, 1, "DataLettura", "Dt Lettura:", &C::DataLettura, T::Data},
    {Z::Macchina1, 2, 1, 1, "Canon", "Canone", &C::Canon, T::Importo},
    {Z::Macchina1, 2, 2, 1, "CostoB", "Costo Copia BN", &C::CostoB, T::Importo},
    {Z::Macchina1, 2, 3, 1, "CostoC", "Costo Copia CLR", &C::CostoC, T::Importo},
    {Z::Macchina1, 2, 4, 1, "ContatB", "Contatore BN", &C::ContatB, T::Contatore},
    {Z::Macchina1, 2, 5, 1, "ContatC", "Contatore CLR", &C::ContatC, T::Contatore},
    {Z::Macchina1, 2, 6, 1, "CopieB", "Copie incluse BN", &C::CopieB, T::Contatore},
    {Z::Macchina1, 2, 7, 1, "CopieC", "Copie incluse CLR", &C::CopieC, T::Contatore},
    {Z::Macchina2, 3, 1, 1, "Canon1", "Canone 2", &C::Canon1, T::Importo},
    {Z::Macchina2, 3, 2, 1, "CostoB1", "Costo Copia BN 2", &C::CostoB1, T::Importo},
    {Z::Macchina2, 3, 3, 1, "CostoC1", "Costo Copia CLR 2", &C::CostoC1, T::Importo},
    {Z::Macchina2, 3, 4, 1, "ContatB1", "Contatore BN 2", &C::ContatB1, T::Contatore},
    {Z::Macchina2, 3, 5, 1, "ContatC1", "Contatore CLR 2", &C::ContatC1, T::Contatore},
    {Z::Macchina2, 3, 6, 1, "CopieB1", "Copie incluse BN 2", &C::CopieB1, T::Contatore},
    {Z::Macchina2, 3, 7, 1, "CopieC1", "Copie incluse CLR 2", &C::CopieC1, T::Contatore},
};

// The type options, in the order TipoDalleOpzioni takes them.
const char* const TipiOpzioni[] = {"C", "F", "C/F"};

// Enter on a control that has no use for it: on to the next one, as Tab.
void avanti(QWidget* controllo)
{
    // sendEvent delivers the key synchronously, and the control's own Tab handling moves focus
    // along the chain, as a real key press would.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(controllo, &tab);
}

// Merges the lambdas into one overload set, so std::visit calls the lambda whose parameter matches
// the member pointer held in the variant.
template <class... Caso>
struct Casi : Caso... {
    using Caso::operator()...;
};

// Rental prices: the cents always, more decimals only when a price per copy has them.
QString importo(Money m)
{
    // A zero amount leaves the field empty rather than showing a zero.
    if (m.isZero())
        return {};
    if (m.units() % 100 == 0)
        return m.toString(2);
    // With four decimals the trailing zeros are trimmed, so a price with three significant
    // decimals shows three.
    QString t = m.toString(4);
    while (t.endsWith(u'0'))
        t.chop(1);
    return t;
}

QString numero(double n)
{
    // Zero shows an empty field; any other value is written by TestoNumero.
    return n == 0 ? QString() : TestoNumero(n);
}

QString intero(int n)
{
    return n == 0 ? QString() : QString::number(n);
}

QString tipoVisto(const QString& tipo)
{
    // "X" is stored for a partner who is both; the grid and the type options both go through this,
    // so they show the same "C/F".
    return tipo == QStringLiteral("X") ? QStringLiteral("C/F") : tipo;
}

void azzera(QButtonGroup* gruppo)
{
    // An exclusive group will not let its checked button be unchecked, so exclusivity is dropped
    // while clearing and then restored, leaving no option checked.
    gruppo->setExclusive(false);
    for (QAbstractButton* b : gruppo->buttons())
        b->setChecked(false);
    gruppo->setExclusive(true);
}

void mostraInLista(QComboBox* lista, const QString& testo)
{
    // An open list (the payment) shows any text, whether or not the list holds it.
    if (lista->isEditable()) {
        lista->setEditText(testo);
        return;
    }
    // A bank no longer in the table stays the partner's until another is chosen.
    if (lista->findText(testo) < 0)
        lista->addItem(testo);
    // After the add above, findText always finds the text. An empty text selects the blank first
    // entry that the constructor puts in every list.
    lista->setCurrentIndex(lista->findText(testo));
}

void mostraCampo(QWidget* w, const CampoCliente& c, const Cliente& cliente)
{
    // Null for lists and check boxes; only the QString and bool branches meet those, and every
    // other kind in the table is made as a QLineEdit.
    auto* riga = qobject_cast<QLineEdit*>(w);
    std::visit(Casi{
                   [&](QString Cliente::*m) {
                       if (auto* lista = qobject_cast<QComboBox*>(w))
                           mostraInLista(lista, cliente.*m);
                       else
                           riga->setText(cliente.*m);
                   },
                   [&](int Cliente::*m) {
                       // The price list shows its number even at 0, while counters go through
                       // intero and stay empty at 0, so List 0 shows "0" and ContatB 0 shows "".
                       riga->setText(c.tipo == TipoCampo::Listino ? QString::number(cliente.*m) : intero(cliente.*m));
                   },
                   [&](double Cliente::*m) { riga->setText(numero(cliente.*m)); },
                   [&](Money Cliente::*m) { riga->setText(importo(cliente.*m)); },
                   [&](QDate Cliente::*m) {
                       // An invalid date (no reading recorded) leaves the field empty.
                       riga->setText((cliente.*m).isValid() ? (cliente.*m).toString(QStringLiteral("dd/MM/yyyy")) : QString());
                   },
                   [&](bool Cliente::*m) { qobject_cast<QAbstractButton*>(w)->setChecked(cliente.*m); },
               },
               c.campo);
}

void leggiCampo(const QWidget* w, const CampoCliente& c, Cliente& cliente)
{
    const auto* riga = qobject_cast<const QLineEdit*>(w);
    std::visit(Casi{
                   [&](QString Cliente::*m) {
                       const auto* lista = qobject_cast<const QComboBox*>(w);
                       // Lists give their current text and fields their text; both are trimmed
                       // before they are stored.
                       cliente.*m = (lista ? lista->currentText() : riga->text()).trimmed();
                   },
                   [&](int Cliente::*m) { cliente.*m = riga->text().toInt(); },
                   [&](double Cliente::*m) { cliente.*m = NumeroDigitato(riga->text()); },
                   [&](Money Cliente::*m) { cliente.*m = ImportoDigitato(riga); },
                   [&](QDate Cliente::*m) { cliente.*m = DataDelCampo(riga); },
                   [&](bool Cliente::*m) { cliente.*m = qobject_cast<const QAbstractButton*>(w)->isChecked(); },
               },
               c.campo);
}

} // namespace

// The open list of partners as the screen's grid.
class ModelloClienti : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void imposta(QList<Cliente> righe)
    {
        // The reset drops every index the view holds, its current row included; carica and vaiA
        // set the selection again afterwards.
        beginResetModel();
        righe_ = std::move(righe);
        endResetModel();
    }
    const QList<Cliente>& righe() const { return righe_; }

    // A flat table: only the invisible root has rows.
    int rowCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : int(righe_.size()); }
    int columnCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& indice, int ruolo) const override
    {
        // Only display text is given, and any other role gets an empty value.
        if (ruolo != Qt::DisplayRole || !indice.isValid() || indice.row() >= righe_.size())
            return {};
        const Cliente& c = righe_[indice.row()];
        switch (indice.column()) {
        case 0: return c.Nominativo;
        case 1: return c.Citta;
        case 2: return tipoVisto(c.Tipo);
        // Column 3, the last of the four that columnCount reports.
        default: return c.PIva;
        }
    }
    QVariant headerData(int sezione, Qt::Orientation verso, int ruolo) const override
    {
        if (verso != Qt::Horizontal || ruolo != Qt::DisplayRole)
            return QAbstractTableModel::headerData(sezione, verso, ruolo);
        static const char* const titoli[] = {"DITTA", "CITTA'", "TIPO", "P.IVA"};
        // The index is always 0 to 3, because columnCount gives four sections.
        return QString::fromLatin1(titoli[sezione]);
    }

private:
    QList<Cliente> righe_;
};

FClienti::FClienti(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FClienti"));
    setWindowTitle(QStringLiteral("Clienti/Fornitori"));
    setAccessibleName(windowTitle());
    // Stays in place until collegaSchedaContabile replaces it.
    schedaContabile_ = [](const QString&) { FunzioneNonDisponibile(QStringLiteral("SCHEDA CONTABILE")); };

    // A screen that cannot read its lists is not opened: whoever opens it tells the error.
    const QStringList pagamenti = ElencoPagamenti();
    // The lists are read before any widget exists, so a failing read leaves nothing half built.
    const QStringList banche = ElencoBanche();
    QList<Cliente> tutti = ElencoClienti(TipiClienti::Tutti);

    costruisci();
    // The blank first entry lets a partner with no payment or bank be shown, and lets the user
    // choose none.
    pagamento_->addItems(QStringList{QString()} + pagamenti);
    banca_->addItems(QStringList{QString()} + banche);
    // filtro_ starts as Tutti, which matches this first list of every partner.
    modello_->imposta(std::move(tutti));
    // Shows the first partner, or clears the form when the archive has none.
    vaiA(0);
}

FClienti::~FClienti() = default;

QWidget* FClienti::nuovoCampo(const CampoCliente& c)
{
    const QString etichetta = QString::fromUtf8(c.etichetta);
    QWidget* controllo = nullptr;
    switch (c.tipo) {
    case TipoCampo::Opzione:
        // The only kind with no label of its own: the caption is the check box's text.
        controllo = new QCheckBox(etichetta, this);
        break;
    case TipoCampo::Lista:
        controllo = new QComboBox(this);
        break;
    case TipoCampo::ListaAperta: {
        // Its text field made at once, so that it takes the list's place in the focus chain.
        auto* lista = new QComboBox(this);
        lista->setEditable(true);
        lista->setInsertPolicy(QComboBox::NoInsert);
        SelezionaAllIngresso(lista);
        controllo = lista;
        break;
    }
    default: {
        auto* riga = new QLineEdit(this);
        CampoDaModulo(riga);
        if (c.tipo == TipoCampo::Listino)
            riga->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-3]?")), riga));
        else if (c.tipo == TipoCampo::Percento || c.tipo == TipoCampo::Importo)
            CampoNumerico(riga);
        else if (c.tipo == TipoCampo::Contatore)
            CampoCifre(riga, false);
        else if (c.tipo == TipoCampo::Data)
            CampoData(riga);
        controllo = riga;
    }
    }
    // The object name and the accessible name are both the caption, so campo("Cap:") and
    // lista("Banca:") find the control by the label the user reads.
    controllo->setObjectName(etichetta);
    controllo->setAccessibleName(etichetta);
    // Registers the row with its control; mostra, leggi and controlloDellaColonna all walk these
    // bindings.
    legami_.lega(c, controllo);
    return controllo;
}

void FClienti::campiCliente(ZonaCliente zona, QWidget* padre, QGridLayout* griglia)
{
    for (const CampoCliente& c : CampiCliente) {
        if (c.zona != zona)
            continue;
        QWidget* controllo = nuovoCampo(c);
        if (zona == ZonaCliente::Macchina1 || zona == ZonaCliente::Macchina2) {
            // Machine fields get no label beside them; Macchina2's row relies on the titles that
            // Macchina1 puts above the shared columns.
            griglia->addWidget(controllo, c.riga, c.posto);
            // the first machine's fields carry the column's title
            if (zona == ZonaCliente::Macchina1) {
                auto* titolo = new QLabel(controllo->accessibleName(), padre);
                titolo->setBuddy(controllo);
                griglia->addWidget(titolo, c.riga - 1, c.posto);
            }
        } else if (c.tipo == TipoCampo::Opzione) {
            griglia->addWidget(controllo, c.riga, c.posto);
        } else {
            // A label at (riga, posto) and the field after it, spanning larghezza columns. "Cap"
            // goes to (1,4) and (1,5); "Note" starts at column 1 of row 9 and spans seven columns.
            auto* l = new QLabel(controllo->accessibleName(), padre);
            l->setBuddy(controllo);
            griglia->addWidget(l, c.riga, c.posto);
            griglia->addWidget(controllo, c.riga, c.posto + 1, 1, c.larghezza);
        }
    }
    // Enter on a list moves on, as on the fields.
    for (const auto& [c, controllo] : legami_)
        if (c->zona == zona && (c->tipo == TipoCampo::Lista || c->tipo == TipoCampo::ListaAperta)) {
            // Only Lista and ListaAperta rows reach here, and both are always made as QComboBox.
            auto* lista = qobject_cast<QComboBox*>(controllo);
            // A fixed list has no lineEdit, and the null check skips it; an open list needs Enter
            // on both the box and its text field.
            for (QWidget* w : {static_cast<QWidget*>(lista), static_cast<QWidget*>(lista->lineEdit())})
                if (w)
                    AllInvio(w, [lista] { avanti(lista); });
        }
}

QPushButton* FClienti::nuovoPulsante(const QString& didascalia, std::function<void()> azione)
{
    QPushButton* b = Pulsante(didascalia, this);
    // The action is connected with this as context, so it is dropped together with the dialog.
    connect(b, &QPushButton::clicked, this, std::move(azione));
    return b;
}

QLineEdit* FClienti::campo(const QString& etichetta) const
{
    return ControlloDiNome<QLineEdit>(this, etichetta);
}

QComboBox* FClienti::lista(const QString& etichetta) const
{
    return ControlloDiNome<QComboBox>(this, etichetta);
}

QPushButton* FClienti::pulsante(const QString& didascalia) const
{
    QString nome = didascalia;
    // Mnemonic ampersands are removed and a doubled one becomes a literal &, so "&SALVA" looks for
    // "SALVA" and "A&&B" looks for "A&B".
    nome.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    return ControlloDiNome<QPushButton>(this, nome);
}

QAbstractButton* FClienti::opzione(const QString& didascalia) const
{
    // Radio buttons (types and periods) are tried first, then check boxes ("Noleggio").
    if (QAbstractButton* o = ControlloDiNome<QRadioButton>(this, didascalia))
        return o;
    return ControlloDiNome<QCheckBox>(this, didascalia);
}

QWidget* FClienti::controlloDellaColonna(const QString& colonna) const
{
    for (const auto& [c, controllo] : legami_)
        if (QLatin1String(c->colonna) == colonna)
            return controllo;
    // Periodo is not a table row; its first option stands for it. Any other unknown column gives
    // null, and salva then shows the column's name instead.
    return colonna == QStringLiteral("Periodo") ? periodi_->buttons().value(0) : nullptr;
}

const QList<Cliente>& FClienti::elenco() const
{
    return modello_->righe();
}

void FClienti::costruisci()
{
    auto* griglia = new QGridLayout;
    campiCliente(ZonaCliente::Anagrafica, this, griglia);
    // These lookups must follow campiCliente, because the controls exist only once it has made
    // them.
    ditta_ = legami_.di<QLineEdit>(&Cliente::Nominativo);
    piva_ = legami_.di<QLineEdit>(&Cliente::PIva);
    cap_ = legami_.di<QLineEdit>(&Cliente::Cap);
    citta_ = legami_.di<QLineEdit>(&Cliente::Citta);
    prov_ = legami_.di<QLineEdit>(&Cliente::Prov);
    listino_ = legami_.di<QLineEdit>(&Cliente::List);
    pagamento_ = legami_.di<QComboBox>(&Cliente::Pagam);
    banca_ = legami_.di<QComboBox>(&Cliente::Banca);
    // Enter on the postcode or the town offers the towns the archive already knows.
    AllInvio(cap_, [this] { offriComuni(true); });
    AllInvio(citta_, [this] { offriComuni(false); });

    // The type: with no option chosen a save keeps the type the partner has.
    tipi_ = new QButtonGroup(this);
    auto* rigaTipi = new QHBoxLayout;
    rigaTipi->addWidget(new QLabel(QStringLiteral("Tipo:"), this));
    for (int i = 0; i < int(std::size(TipiOpzioni)); ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(TipiOpzioni[i]), this);
        o->setObjectName(o->text());
        o->setAccessibleName(o->text());
        // The button ids are the indexes into TipiOpzioni, which leggi reads as buttons 0, 1 and
        // 2, and mostra checks by the same index.
        tipi_->addButton(o, i);
        AllInvio(o, [o] { avanti(o); });
        rigaTipi->addWidget(o);
    }
    rigaTipi->addStretch();
    // Row 10 falls just under Note's row 9 and spans the eight columns that label and fields use.
    griglia->addLayout(rigaTipi, 10, 0, 1, 8);
    QGroupBox* noleggio = contratto();

    // Searching, the lists and the moves along the list.
    ricerca_ = new QLineEdit(this);
    ricerca_->setObjectName(QStringLiteral("RICERCA:"));
    ricerca_->setAccessibleName(QStringLiteral("RICERCA:"));
    auto* etichettaRicerca = new QLabel(QStringLiteral("RICERCA:"), this);
    etichettaRicerca->setBuddy(ricerca_);
    SelezionaAllIngresso(ricerca_);
    AllInvio(ricerca_, [this] { cercaTesto(); });
    QPushButton* modulo = nuovoPulsante(QStringLiteral("STAMPA MODULO PRIVACY"), [this] { privacy(); });
    modulo->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    modulo->setToolTip(modulo->text());
    // Only the icon remains; the caption lives on as the tooltip.
    modulo->setText(QString());
    modulo->setMinimumSize(40, 30);
    auto* rigaRicerca = new QHBoxLayout;
    rigaRicerca->addWidget(etichettaRicerca);
    rigaRicerca->addWidget(ricerca_, 1);
    rigaRicerca->addWidget(modulo);
    rigaRicerca->addWidget(nuovoPulsante(QStringLiteral("RICERCA"), [this] { ricerca(); }));

    auto* rigaFiltri = new QHBoxLayout;
    const std::pair<const char*, TipiClienti> filtri[] = {
        {"CLIENTI", TipiClienti::Clienti}, {"FORNITORI", TipiClienti::Fornitori}, {"ENTRAMBI", TipiClienti::Tutti}};
    for (const auto& [didascalia, tipi] : filtri)
        rigaFiltri->addWidget(nuovoPulsante(QString::fromLatin1(didascalia), [this, t = tipi] {
            // On a failed read the list and filter stay as they were, and so does the form.
            if (carica(t))
                vaiA(0);
        }));
    rigaFiltri->addStretch();
    rigaFiltri->addWidget(nuovoPulsante(QStringLiteral("<<"), [this] { vaiA(0); }));
    // From a new partner (corrente_ -1) this goes to the first row.
    rigaFiltri->addWidget(nuovoPulsante(QStringLiteral("<"), [this] { vaiA(std::max(corrente_ - 1, 0)); }));
    rigaFiltri->addWidget(nuovoPulsante(QStringLiteral(">"), [this] {
        // With an empty list the bound is -1, and vaiA then clears the form; from -1 it goes to
        // row 0.
        vaiA(std::min(corrente_ + 1, int(elenco().size()) - 1));
    }));
    rigaFiltri->addWidget(nuovoPulsante(QStringLiteral(">>"), [this] { vaiA(int(elenco().size()) - 1); }));

    // Created before the constructor fills it, and before any vaiA, which needs both the model and
    // the grid.
    modello_ = new ModelloClienti(this);
    griglia_ = GrigliaElenco(modello_, this);
    griglia_->setObjectName(QStringLiteral("Elenco"));
    griglia_->setAccessibleName(QStringLiteral("ELENCO CLIENTI"));
    griglia_->horizontalHeader()->setStretchLastSection(true);
    griglia_->setColumnWidth(0, 220);
    griglia_->setColumnWidth(1, 140);
    griglia_->setColumnWidth(2, 50);
    connect(griglia_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& indice) {
                // vaiA sets corrente_ before it moves the selection, so the signal it triggers
                // finds the same row and does not call vaiA again. A click by the user shows that
                // row and drops any edits that were not saved.
                if (indice.isValid() && indice.row() != corrente_)
                    vaiA(indice.row());
            });

    auto* azioni = new QHBoxLayout;
    azioni->addWidget(nuovoPulsante(QStringLiteral("NUOVO"), [this] { nuovo(); }));
    azioni->addWidget(nuovoPulsante(QStringLiteral("SALVA"), [this] { salva(); }));
    azioni->addWidget(nuovoPulsante(QStringLiteral("ELIMINA"), [this] { elimina(); }));
    azioni->addWidget(nuovoPulsante(QStringLiteral("STAMPA"), [this] { stampa(); }));
    azioni->addWidget(nuovoPulsante(QStringLiteral("SCHEDA CONTABILE"), [this] { schedaContabile(); }));
    azioni->addStretch();
    azioni->addWidget(nuovoPulsante(QStringLiteral("EXIT"), [this] { close(); }));

    auto* sinistra = new QVBoxLayout;
    sinistra->addLayout(griglia);
    sinistra->addWidget(noleggio);
    sinistra->addStretch();
    auto* destra = new QVBoxLayout;
    destra->addLayout(rigaRicerca);
    destra->addLayout(rigaFiltri);
    destra->addWidget(griglia_, 1);
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(sinistra, 3);
    corpo->addLayout(destra, 2);
    auto* contenuto = new QWidget(this);
    auto* layout = new QVBoxLayout(contenuto);
    layout->addLayout(corpo, 1);
    layout->addLayout(azioni);
    ContenutoScorrevole(this, contenuto);
}

// The copier-rental contract, one row per machine.
QGroupBox* FClienti::contratto()
{
    auto* contratto = new QGroupBox(QStringLiteral("NOLEGGIO"), this);
    auto* noleggio = new QGridLayout(contratto);
    campiCliente(ZonaCliente::Contratto, contratto, noleggio);
    periodi_ = new QButtonGroup(this);
    auto* rigaPeriodi = new QHBoxLayout;
    // The button ids are indexes into PeriodiNoleggio(); mostra checks them and leggi maps
    // checkedId back to a code the same way.
    for (int i = 0; i < PeriodiNoleggio().size(); ++i) {
        auto* o = new QRadioButton(PeriodiNoleggio()[i].didascalia, contratto);
        o->setObjectName(o->text());
        o->setAccessibleName(o->text());
        periodi_->addButton(o, i);
        rigaPeriodi->addWidget(o);
    }
    noleggio->addLayout(rigaPeriodi, 0, 3, 1, 5);
    for (const ZonaCliente macchina : {ZonaCliente::Macchina1, ZonaCliente::Macchina2}) {
        const int riga = macchina == ZonaCliente::Macchina1 ? 2 : 3;
        // Labels "1" and "2" number the machines on their rows.
        noleggio->addWidget(new QLabel(QString::number(riga - 1), contratto), riga, 0);
        campiCliente(macchina, contratto, noleggio);
    }
    return contratto;
}

bool FClienti::carica(TipiClienti tipi)
{
    QList<Cliente> righe;
    // On failure the filter, the list and corrente_ are left untouched.
    if (!EseguitoSuArchivio(QStringLiteral("LA LETTURA DEI CLIENTI"), [&] { righe = ElencoClienti(tipi); }))
        return false;
    filtro_ = tipi;
    modello_->imposta(std::move(righe));
    // The partner on screen keeps its place in the new list, when it has one there.
    corrente_ = -1;
    for (int i = 0; cliente_.ID != 0 && i < elenco().size(); ++i)
        if (elenco()[i].ID == cliente_.ID)
            corrente_ = i;
    if (corrente_ >= 0)
        griglia_->selectionModel()->setCurrentIndex(modello_->index(corrente_, 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

void FClienti::vaiA(int riga)
{
    const int n = int(elenco().size());
    if (n == 0) {
        svuota();
        return;
    }
    // A row past either end is pulled back, so 7 in a list of 5 shows row 4.
    corrente_ = std::clamp(riga, 0, n - 1);
    // The form is reloaded from the list, so edits that were not saved are lost.
    cliente_ = elenco()[corrente_];
    mostra();
    const QModelIndex indice = modello_->index(corrente_, 0);
    // Happens after corrente_ is set, which is what the currentRowChanged guard needs.
    griglia_->selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    griglia_->scrollTo(indice);
}

void FClienti::svuota()
{
    cliente_ = Cliente();
    corrente_ = -1;
    // The signal this may send carries an invalid index, which the handler ignores.
    griglia_->selectionModel()->clear();
    // A default Cliente empties every field, while the price list still shows "0".
    mostra();
}

void FClienti::mostra()
{
    const Cliente& c = cliente_;
    for (const auto& [campo, controllo] : legami_)
        mostraCampo(controllo, *campo, c);
    azzera(tipi_);
    for (int i = 0; i < int(std::size(TipiOpzioni)); ++i)
        if (tipoVisto(c.Tipo) == QLatin1String(TipiOpzioni[i]))
            tipi_->button(i)->setChecked(true);
    azzera(periodi_);
    for (int i = 0; i < PeriodiNoleggio().size(); ++i)
        if (!c.Periodo.isEmpty() && PeriodiNoleggio()[i].codice == c.Periodo)
            periodi_->button(i)->setChecked(true);
}

Cliente FClienti::leggi() const
{
    // Starts from the partner on screen, so the ID and any member without a control carry over
    // into the save.
    Cliente c = cliente_;
    for (const auto& [campo, controllo] : legami_)
        leggiCampo(controllo, *campo, c);
    c.Tipo = TipoDalleOpzioni(tipi_->button(0)->isChecked(), tipi_->button(1)->isChecked(), tipi_->button(2)->isChecked(),
                              cliente_.Tipo);
    const int periodo = periodi_->checkedId();
    // checkedId is -1 when no period is chosen, which stores an empty period.
    c.Periodo = periodo >= 0 ? PeriodiNoleggio()[periodo].codice : QString();
    return c;
}

void FClienti::cercaTesto()
{
    const QString testo = ricerca_->text().trimmed();
    if (testo.isEmpty()) {
        // An empty search returns to the first row; a text found nowhere leaves the form where it
        // is.
        vaiA(0);
    } else if (const int riga = CercaNellElenco(elenco(), testo); riga >= 0) {
        vaiA(riga);
    }
    RiselezionaSeAttivo(ricerca_);
}

void FClienti::ricerca()
{
    QString nome;
    // An empty name means nothing was chosen, and the screen stays as it is.
    if (!EseguitoSuArchivio(QStringLiteral("LA RICERCA DEI CLIENTI"), [&] { nome = ScegliCliente(ricerca_->text(), this); })
        || nome.isEmpty())
        return;
    auto posizione = [this, &nome] {
        for (int i = 0; i < elenco().size(); ++i)
            if (elenco()[i].Nominativo == nome)
                return i;
        return -1;
    };
    int riga = posizione();
    // The search window looks at every partner: one outside the list on screen brings them all.
    if (riga < 0 && filtro_ != TipiClienti::Tutti) {
        if (!carica(TipiClienti::Tutti))
            return;
        riga = posizione();
    }
    if (riga < 0)
        riga = CercaNellElenco(elenco(), nome);
    if (riga >= 0)
        vaiA(riga);
}

void FClienti::nuovo()
{
    svuota();
    // mostra writes "0" into the price list, and clearing it leaves the new partner's field empty,
    // which still reads back as 0.
    listino_->clear();
    MettiFuoco(ditta_);
}

void FClienti::salva()
{
    // The VAT number is only questioned: the partner is saved whatever the answer.
    const QString avviso = AvvisoPartitaIva(piva_->text());
    if (!avviso.isEmpty())
        ShowChoice(avviso, QStringLiteral("SI"), QStringLiteral("NO"));
    // The form is read after the warning is answered, so it saves what is on screen.
    const Cliente c = leggi();
    EsitoSalvaCliente esito;
    if (!EseguitoSuArchivio(QStringLiteral("LA REGISTRAZIONE DEL CLIENTE"), [&] { esito = SalvaCliente(c); }))
        return;
    if (!esito.campoTroppoLungo.isEmpty()) {
        QWidget* campo = controlloDellaColonna(esito.campoTroppoLungo);
        // Names the field by its label, so a long "Tel3" is reported as "Telefono 3:"; the form
        // keeps the typed data for a second try.
        ShowChoice(AvvisoCampoTroppoLungo + QStringLiteral("\n") + (campo ? campo->accessibleName() : esito.campoTroppoLungo));
        if (campo)
            MettiFuoco(campo);
        return;
    }
    cliente_ = c;
    // A new partner takes the ID the archive gives it, so carica can find its row.
    cliente_.ID = esito.id;
    if (!carica(filtro_))
        return;
    // A partner the list on screen does not hold (a supplier saved among the customers) stays shown.
    if (corrente_ >= 0)
        vaiA(corrente_);
    else
        mostra();
}

void FClienti::elimina()
{
    // An unsaved partner has nothing to delete.
    if (cliente_.ID == 0)
        return;
    // Any answer but 1 leaves the partner in place.
    if (ShowChoice(QStringLiteral("Elimino il cliente ?"), QStringLiteral("SI"), QStringLiteral("NO")) != 1)
        return;
    // The row is kept before the reload, since the deleted partner is no longer there to find.
    const int riga = corrente_;
    const qlonglong id = cliente_.ID;
    if (!EseguitoSuArchivio(QStringLiteral("L'ELIMINAZIONE DEL CLIENTE"), [&] { EliminaCliente(id); }))
        return;
    if (carica(filtro_))
        vaiA(std::max(riga, 0));
}

bool FClienti::stampaSu(QPrinter& stampante)
{
    // The whole dialog as drawn on screen, grabbed before the painter opens the printer.
    const QPixmap immagine = grab();
    QPainter pittore;
    if (!pittore.begin(&stampante))
        return false;
    const QRect pagina = pittore.viewport();
    // Scaled to fit the page's drawable area without distortion, and drawn from its top-left
    // corner.
    const QSize misura = immagine.size().scaled(pagina.size(), Qt::KeepAspectRatio);
    pittore.drawPixmap(QRect(pagina.topLeft(), misura), immagine);
    return pittore.end();
}

void FClienti::stampa()
{
    QPrinter stampante(QPrinter::HighResolution);
    // Landscape suits the window's wide form.
    stampante.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialogo(&stampante, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    if (!stampaSu(stampante))
        ShowChoice(QStringLiteral("IMPOSSIBILE STAMPARE SU ") + stampante.printerName());
}

void FClienti::privacy()
{
    // Uses the form as it stands, unsaved edits included; without a company name nothing is
    // printed.
    const Cliente c = leggi();
    if (c.Nominativo.isEmpty())
        return;
    FileScritto file;
    if (!EseguitoSuArchivio(QStringLiteral("LA STAMPA DEL MODULO PRIVACY"), [&] { file = StampaModuloPrivacy(c); }, true))
        return;
    if (!file.scritto())
        ShowChoice(QStringLiteral("IMPOSSIBILE SCRIVERE IL MODULO PRIVACY: ") + file.errore);
}

void FClienti::schedaContabile()
{
    // The name is taken from the field as typed, not from the saved partner; an empty name opens
    // nothing.
    const QString nome = ditta_->text().trimmed();
    if (!nome.isEmpty())
        schedaContabile_(nome);
}

void FClienti::offriComuni(bool perCap)
{
    QLineEdit* cap = cap_;
    QLineEdit* citta = citta_;
    QLineEdit* prov = prov_;
    QLineEdit* campo = perCap ? cap : citta;
    QList<Comune> noti;
    if (EseguitoSuArchivio(QStringLiteral("LA RICERCA DEI COMUNI"),
                           [&] { noti = perCap ? ComuniConCap(cap->text()) : ComuniCheIniziano(citta->text()); })) {
        // A single town fills the postcode, town and province; several open SceltaCom on the same
        // three fields; none leaves them as typed.
        if (noti.size() == 1) {
            cap->setText(noti[0].cap);
            citta->setText(noti[0].nome);
            prov->setText(noti[0].provincia);
        } else if (noti.size() > 1) {
            SceltaCom scelta(noti, cap, citta, prov, this);
            scelta.exec();
        }
    }
    // Enter then goes on as in every field of the form.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // Sent even when the lookup failed or found nothing, so Enter always moves on from the field
    // where it was pressed.
    QCoreApplication::sendEvent(campo, &tab);
}
