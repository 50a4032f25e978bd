/*
 * Runs the label module: an article is searched, its fields are shown for editing, and rows are
 * added to a layout kept in the archive, which every print reads. After each change the model is
 * refilled from LeggiLayout, so the grid shows what the archive holds, not what was typed. The
 * price-list buttons, check boxes, format and origin fields become an OpzioniStampa at print time,
 * for sheets, preview or roll. The printer choice can be swapped for the whole process through
 * ImpostaSceltaStampante.
 */
#include "labels/screens/Form3.h"

#include "core/Sessione.h"
#include "core/Testo.h"
#include "ui/GrigliaGiacenze.h"
#include "stock/TrovaArticolo.h"
#include "stock/TabellaGiacenze.h"
#include "ui/screens/FiltroAnag.h"
#include "ui/Apertura.h"
#include "ui/EseguitoSuArchivio.h"
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The captions are also the keys of campi_, and zonaArticolo lays the fields out from a list built
// of them.
const QString NrEtichette = QStringLiteral("Nr. Etichette:");
const QString CodArticolo = QStringLiteral("Cod. Articolo:");
const QString CodBarre = QStringLiteral("Cod. Barre:");
const QString Taglia = QStringLiteral("Taglia:");
const QString Colore = QStringLiteral("Colore:");
const QString CodAlt = QStringLiteral("Cod. Alter.vo:");
const QString Prezzo = QStringLiteral("Prezzo:");
const QString Camuf = QStringLiteral("Camuffato:");
const QString Stagione = QStringLiteral("Stagione:");
const QString Listino = QStringLiteral("Listino:");
const QString Marca = QStringLiteral("Marca:");
const QString Categoria = QStringLiteral("Categoria:");
const QString Descrizione = QStringLiteral("Descrizione:");
const QString Fornitore = QStringLiteral("Fornitore:");
const QString RigaAggiunta = QStringLiteral("Riga Aggiunta:");

// Also the keys of opzioni_ and the check boxes' object and accessible names.
const QString OpzPrezzo = QStringLiteral("Prezzo in etichetta");
const QString OpzCamuffato = QStringLiteral("Prezzo Camuffato");
const QString OpzCamuffatoIva = QStringLiteral("Prezzo Camuffato C/Iva");
const QString OpzStagione = QStringLiteral("Stagione");
const QString OpzBarrato = QStringLiteral("Listino barrato");
const QString OpzIntestazione = QStringLiteral("Intestazione Azienda");
const QString OpzFornitore = QStringLiteral("Fornitore");
const QString OpzSconto = QStringLiteral("Sconto");

// One per process, shared by every Form3; while it is empty, ScegliStampante shows the print
// dialog.
SceltaStampante& sceltaCorrente()
{
    static SceltaStampante scelta;
    return scelta;
}

// The description of the store at the session's point-of-sale position, printed as
// OpzioniStampa::intestazione.
QString intestazioneNegozio()
{
    const Sessione& s = sessione();
    return s.magazzino(s.posizionePV()).Descrizione;
}

} // namespace

// The layout rows as the grid shows them.
class ModelloLayout : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A full reset: the view loses its current row, which ricarica sets again afterwards.
    void imposta(QList<RigaEtichetta> righe)
    {
        beginResetModel();
        righe_ = std::move(righe);
        endResetModel();
    }
    const QList<RigaEtichetta>& righe() const { return righe_; }

    // A flat table: no index has children.
    int rowCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : int(righe_.size()); }
    int columnCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : int(intestazioni().size()); }
    QVariant headerData(int sezione, Qt::Orientation verso, int ruolo) const override
    {
        if (verso == Qt::Horizontal && ruolo == Qt::DisplayRole)
            return intestazioni().value(sezione);
        return {};
    }
    // Columns follow intestazioni, eleven of them, and amounts go through toDisplay. Only the
    // display role answers; every other role is empty.
    QVariant data(const QModelIndex& i, int ruolo) const override
    {
        if (!i.isValid() || ruolo != Qt::DisplayRole)
            return {};
        const RigaEtichetta& r = righe_[i.row()];
        switch (i.column()) {
        case 0: return r.codice;
        case 1: return r.nrEtic;
        case 2: return r.codBarre;
        case 3: return r.descr;
        case 4: return r.prezzo.toDisplay();
        case 5: return r.listino.toDisplay();
        case 6: return r.desTag;
        case 7: return r.desClr;
        case 8: return r.camuf;
        case 9: return r.marca;
        case 10: return r.forn;
        }
        return {};
    }

private:
    static const QStringList& intestazioni()
    {
        static const QStringList i = {QStringLiteral("Codice"),   QStringLiteral("Nr"),      QStringLiteral("Cod. Barre"),
                                      QStringLiteral("Descrizione"), QStringLiteral("Prezzo"), QStringLiteral("Listino"),
                                      QStringLiteral("Taglia"),   QStringLiteral("Colore"),  QStringLiteral("Camuf."),
                                      QStringLiteral("Marca"),    QStringLiteral("Fornitore")};
        return i;
    }
    QList<RigaEtichetta> righe_;
};

// Returns the choice it replaces, so a caller can put it back when done.
SceltaStampante ImpostaSceltaStampante(SceltaStampante scelta)
{
    return std::exchange(sceltaCorrente(), std::move(scelta));
}

// An installed choice decides alone. Otherwise the print dialog is shown, and only its acceptance
// counts as a printer chosen.
bool ScegliStampante(QPrinter& stampante, QWidget* padre)
{
    if (sceltaCorrente())
        return sceltaCorrente()(stampante, padre);
    QPrintDialog dialogo(&stampante, padre);
    dialogo.setWindowTitle(QStringLiteral("STAMPA ETICHETTE"));
    return dialogo.exec() == QDialog::Accepted;
}

// For PDF output the file name stands in for the printer's name in the question.
QString NomeStampante(const QPrinter& stampante)
{
    return stampante.outputFormat() == QPrinter::PdfFormat ? stampante.outputFileName() : stampante.printerName();
}

Form3::Form3(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("MODULO ETICHETTE"));
    setAccessibleName(windowTitle());
    // Opens the article card with the searched text; cerca calls it when no article is found.
    nuovoArticolo_ = [this](const QString& codice) { ApriFinestra(Finestra::SchedaArticolo, this, codice); };

    auto* principale = new QHBoxLayout(this);
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(zonaArticolo());
    giacenze_ = new GrigliaGiacenze(this);
    giacenze_->impostaRigheMinime(6);
    sinistra->addWidget(giacenze_);
    modello_ = new ModelloLayout(this);
    layout_ = GrigliaElenco(modello_, this);
    layout_->setAccessibleName(QStringLiteral("Layout etichette"));
    sinistra->addWidget(layout_, 1);
    principale->addLayout(sinistra, 1);
    auto* destra = new QVBoxLayout;
    destra->addWidget(zonaOpzioni());
    destra->addWidget(zonaPulsanti());
    destra->addStretch();
    principale->addLayout(destra);

    // A click and Enter on the stock grid both reach clicGiacenze with the current cell.
    connect(giacenze_, &QTableWidget::cellClicked, this, &Form3::clicGiacenze);
    AllInvio(giacenze_, [this] { clicGiacenze(giacenze_->currentRow(), giacenze_->currentColumn()); });

    // Needs the buttons and boxes built by zonaOpzioni above before the saved settings can tick
    // them; ricarica needs modello_ and layout_.
    mostraImpostazioni(LeggiImpostazioniEtichette(sessione().fileConfigurazione()));
    ricarica();
    MettiFuoco(ricerca_);
}

// Every field is kept in campi_ under its caption, which is how all later code reaches it.
QLineEdit* Form3::campo(const QString& etichetta, QLabel** creata)
{
    QLineEdit* c = CampoConEtichetta(etichetta, this, creata);
    CampoDaModulo(c);
    campi_.insert(etichetta, c);
    return c;
}

QWidget* Form3::zonaArticolo()
{
    auto* zona = new QWidget(this);
    auto* griglia = new QGridLayout(zona);
    griglia->setContentsMargins(0, 0, 0, 0);
    QLabel* etichettaRicerca = nullptr;
    ricerca_ = CampoConEtichetta(QStringLiteral("Ricerca:"), zona, &etichettaRicerca);
    SelezionaAllIngresso(ricerca_);
    AllInvio(ricerca_, [this] { cerca(); });
    griglia->addWidget(etichettaRicerca, 0, 0);
    griglia->addWidget(ricerca_, 0, 1, 1, 3);

    const QStringList ordine = {NrEtichette, CodArticolo, CodBarre, Taglia,   Colore,    CodAlt,      Prezzo,    Camuf,
                                Stagione,    Listino,     Marca,    Categoria, Descrizione, Fornitore, RigaAggiunta};
    for (int i = 0; i < ordine.size(); ++i) {
        QLabel* etichetta = nullptr;
        QLineEdit* c = campo(ordine[i], &etichetta);
        // Two fields to a row below the search: i = 0 at row 1 column 0, i = 1 at row 1 column 2,
        // and i = 14 alone at row 8.
        const int riga = 1 + i / 2;
        const int colonna = (i % 2) * 2;
        griglia->addWidget(etichetta, riga, colonna);
        griglia->addWidget(c, riga, colonna + 1);
    }
    CampoCifre(campi_[NrEtichette], false);
    CampoNumerico(campi_[Prezzo]);
    CampoNumerico(campi_[Listino]);
    return zona;
}

QWidget* Form3::zonaOpzioni()
{
    auto* zona = new QGroupBox(QStringLiteral("Opzioni"), this);
    auto* v = new QVBoxLayout(zona);
    auto* riga = new QHBoxLayout;
    listini_ = new QButtonGroup(this);
    const QStringList captions = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("Listino")};
    // Button ids run from 0 to 4, "Listino" being 4. checkedId is -1 when none is checked, hence
    // the max(0, …) wherever it is read.
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], zona);
        b->setObjectName(QStringLiteral("listino") + captions[i]);
        b->setAccessibleName(QStringLiteral("Prezzo da listino ") + captions[i]);
        listini_->addButton(b, i);
        riga->addWidget(b);
    }
    v->addLayout(riga);
    for (const QString& o : {OpzPrezzo, OpzCamuffato, OpzCamuffatoIva, OpzStagione, OpzBarrato, OpzIntestazione, OpzFornitore, OpzSconto}) {
        auto* c = new QCheckBox(o, zona);
        c->setObjectName(o);
        c->setAccessibleName(o);
        opzioni_.insert(o, c);
        v->addWidget(c);
    }
    // Two pairs exclude each other: checking one unchecks the other.
    const auto esclusi = [this](const QString& a, const QString& b) {
        connect(opzioni_[a], &QCheckBox::toggled, this, [this, b](bool si) { if (si) opzioni_[b]->setChecked(false); });
        connect(opzioni_[b], &QCheckBox::toggled, this, [this, a](bool si) { if (si) opzioni_[a]->setChecked(false); });
    };
    esclusi(OpzCamuffato, OpzCamuffatoIva);
    esclusi(OpzIntestazione, OpzFornitore);

    auto* foglio = new QGridLayout;
    auto* etichettaFormato = new QLabel(QStringLiteral("Formato:"), zona);
    formato_ = new QComboBox(zona);
    formato_->setAccessibleName(QStringLiteral("Formato:"));
    etichettaFormato->setBuddy(formato_);
    for (const FormatoFoglio& f : FormatiFoglio())
        formato_->addItem(f.didascalia);
    // The default sheet is selected at start.
    formato_->setCurrentText(FormatoPredefinito().didascalia);
    foglio->addWidget(etichettaFormato, 0, 0);
    foglio->addWidget(formato_, 0, 1, 1, 3);
    QLabel* l = nullptr;
    vuote_ = CampoConEtichetta(QStringLiteral("Etichette Vuote:"), zona, &l);
    CampoDaModulo(vuote_);
    CampoCifre(vuote_, false);
    vuote_->setText(QStringLiteral("0"));
    foglio->addWidget(l, 1, 0);
    foglio->addWidget(vuote_, 1, 1);
    foglio->addWidget(new QLabel(QStringLiteral("Origine:"), zona), 2, 0);
    origineX_ = CampoConEtichetta(QStringLiteral("X:"), zona, &l);
    CampoDaModulo(origineX_);
    CampoNumerico(origineX_);
    origineX_->setText(QStringLiteral("0"));
    foglio->addWidget(l, 3, 0);
    foglio->addWidget(origineX_, 3, 1);
    origineY_ = CampoConEtichetta(QStringLiteral("Y:"), zona, &l);
    CampoDaModulo(origineY_);
    CampoNumerico(origineY_);
    origineY_->setText(QStringLiteral("0"));
    foglio->addWidget(l, 3, 2);
    foglio->addWidget(origineY_, 3, 3);
    v->addLayout(foglio);
    return zona;
}

QWidget* Form3::zonaPulsanti()
{
    auto* zona = new QWidget(this);
    auto* v = new QVBoxLayout(zona);
    v->setContentsMargins(0, 0, 0, 0);
    // Buttons appear in this order. ANTEPRIMA and STAMPA A4 share stampaA4; Brother and GoDex
    // share rotolo.
    const QList<std::pair<QString, std::function<void()>>> pulsanti = {
        {QStringLiteral("AGGIUNGE AL LAYOUT"), [this] { aggiungi(); }},
        {QStringLiteral("CREA ETICHETTE DA CARICO MAGAZZINO"), [this] { daCarico(); }},
        {QStringLiteral("ELIMINA RIGA"), [this] { eliminaRiga(); }},
        {QStringLiteral("SVUOTA LAYOUT"), [this] { svuota(); }},
        {QStringLiteral("ANTEPRIMA"), [this] { stampaA4(true); }},
        {QStringLiteral("STAMPA A4"), [this] { stampaA4(false); }},
        {QStringLiteral("Brother"), [this] { rotolo(false); }},
        {QStringLiteral("GoDex"), [this] { rotolo(true); }},
        {QStringLiteral("SALVA SET"), [this] { salvaSet(); }},
        {QStringLiteral("EXIT"), [this] { close(); }},
    };
    for (const auto& [didascalia, azione] : pulsanti) {
        QPushButton* b = Pulsante(didascalia, zona);
        connect(b, &QPushButton::clicked, this, azione);
        v->addWidget(b);
    }
    return zona;
}

// False when the archive work failed; cerca, daCarico, stampaA4 and rotolo stop on false.
bool Form3::suArchivio(const QString& cosa, const std::function<void()>& lavoro)
{
    return EseguitoSuArchivio(cosa, lavoro);
}

void Form3::cerca()
{
    const QString testo = ricerca_->text().trimmed();
    if (testo.isEmpty())
        return;
    std::optional<ArticoloTrovato> trovato;
    // Searches until an article is found. On a miss, answer 1 (NUOVO ARTICOLO) opens a new article
    // card with the same text and the same search runs again. Any other answer, or a failed
    // search, ends without touching the fields.
    for (;;) {
        if (!suArchivio(QStringLiteral("LA RICERCA DELL'ARTICOLO"),
                        [&] { trovato = TrovaArticolo(testo, OrdineRicerca::Documento, ScegliConFiltroAnag(this)); }))
            return;
        if (trovato)
            break;
        if (ShowChoice(QStringLiteral("ARTICOLO NON TROVATO"), QStringLiteral("NUOVO ARTICOLO"), QStringLiteral("ANNULLA")) != 1) {
            MettiFuoco(ricerca_);
            return;
        }
        nuovoArticolo_(testo);
    }
    // The fields are filled only when the article's row can be read; focus moves to the label
    // count either way.
    suArchivio(QStringLiteral("LA LETTURA DELL'ARTICOLO"), [&] {
        articolo_ = RigaArticolo(trovato->articolo.Codice);
        if (articolo_)
            mostraArticolo(trovato->variante);
    });
    MettiFuoco(campi_[NrEtichette]);
}

void Form3::mostraArticolo(const std::optional<Variante>& variante)
{
    const QSqlRecord& a = *articolo_;
    // With no price-list button checked, price list 0 is used.
    const int listino = std::max(0, listini_->checkedId());
    const RigaEtichetta r = CampiArticolo(a, listino, opzioni_[OpzCamuffatoIva]->isChecked());
    campi_[CodArticolo]->setText(r.codice);
    campi_[Descrizione]->setText(r.descr);
    campi_[Listino]->setText(r.listino.toDisplay());
    campi_[CodAlt]->setText(r.codAlt);
    campi_[Stagione]->setText(r.stag);
    campi_[Marca]->setText(r.marca);
    campi_[Categoria]->setText(r.categ);
    campi_[Fornitore]->setText(r.forn);
    campi_[Prezzo]->setText(r.prezzo.toDisplay());
    campi_[Camuf]->setText(r.camuf);
    // A new article never keeps the barcode, size and colour of the one before.
    if (variante) {
        campi_[CodBarre]->setText(BarcodeEtichetta(QString::number(variante->barcode)));
        campi_[Taglia]->setText(variante->descrizioneTaglia);
        campi_[Colore]->setText(variante->descrizioneColore);
        const int pv = std::max(0, sessione().posizionePV());
        // The variant's quantity at this point of sale is the default count, with the position
        // clamped to 0–9: a position of -1 reads slot 0, and 12 reads slot 9.
        campi_[NrEtichette]->setText(QString::number(variante->quantita[std::size_t(std::min(pv, 9))]));
    } else {
        campi_[CodBarre]->setText(BarcodeEtichetta(r.codBarre));
        campi_[Taglia]->clear();
        campi_[Colore]->clear();
        campi_[NrEtichette]->setText(QString::number(r.nrEtic));
    }
    // The stock grid is filled only for articles with a size table; for others it is emptied.
    const QString tabTag = TestoPulito(a.value(QStringLiteral("TabTag")));
    if (tabTag.isEmpty())
        giacenze_->svuota();
    else
        giacenze_->mostra(CaricaList(r.codice, tabTag));
}

// Does nothing without an article or with an empty table. A variant cell with a barcode fills
// count, size, colour and barcode; a barcode of 0 is ignored. A colour row's leading columns or
// its total column add every size of that row with the current fields. The row just after the last
// only explains where whole stock is added.
void Form3::clicGiacenze(int riga, int colonna)
{
    const TabellaGiacenze& t = giacenze_->tabella();
    if (!articolo_ || t.righe.isEmpty())
        return;
    if (const auto scelta = giacenze_->sceltaIn(riga, colonna)) {
        if (scelta->barcode == 0)
            return;
        campi_[NrEtichette]->setText(QString::number(scelta->quantita));
        campi_[Taglia]->setText(scelta->taglia);
        campi_[Colore]->setText(scelta->colore);
        campi_[CodBarre]->setText(BarcodeEtichetta(QString::number(scelta->barcode)));
        return;
    }
    // With 5 sizes the total column is PrimaTaglia + 5, just right of the last size.
    const int colonnaTotale = GrigliaGiacenze::PrimaTaglia + int(t.taglie.size());
    if (riga >= 0 && riga < t.righe.size() && (colonna < GrigliaGiacenze::PrimaTaglia || colonna == colonnaTotale)) {
        const RigaEtichetta campi = campiEtichetta();
        suArchivio(QStringLiteral("L'AGGIUNTA AL LAYOUT"), [&] { AggiungiRigheColore(t, riga, campi); });
        ricarica();
    } else if (riga == t.righe.size()) {
        ShowChoice(QStringLiteral("PER INSERIRE TUTTE LE GIACENZE NEL LAYOUT AGIRE DA 'CREA ETICHETTE DA CARICO MAGAZZINO'"));
    }
}

// The count becomes 0 when it is not a number. The brand is cut to MarcaEtichetta characters, and
// the barcode goes through BarcodeEtichetta.
RigaEtichetta Form3::campiEtichetta() const
{
    RigaEtichetta r;
    r.codice = campi_[CodArticolo]->text().trimmed();
    r.nrEtic = campi_[NrEtichette]->text().trimmed().toInt();
    r.codBarre = BarcodeEtichetta(campi_[CodBarre]->text());
    r.codAlt = campi_[CodAlt]->text().trimmed();
    r.descr = campi_[Descrizione]->text().trimmed();
    r.listino = ImportoDigitato(campi_[Listino]);
    r.prezzo = ImportoDigitato(campi_[Prezzo]);
    r.agg = campi_[RigaAggiunta]->text().trimmed();
    r.camuf = campi_[Camuf]->text().trimmed();
    r.stag = campi_[Stagione]->text().trimmed();
    r.marca = campi_[Marca]->text().trimmed().left(MarcaEtichetta);
    r.categ = campi_[Categoria]->text().trimmed();
    r.desTag = campi_[Taglia]->text().trimmed();
    r.desClr = campi_[Colore]->text().trimmed();
    r.forn = campi_[Fornitore]->text().trimmed();
    return r;
}

void Form3::aggiungi()
{
    if (!articolo_)
        return;
    RigaEtichetta r = campiEtichetta();
    // The supplier is always the article's F1 field, whatever the Fornitore box shows.
    r.forn = TestoPulito(articolo_->value(QStringLiteral("F1")));
    suArchivio(QStringLiteral("L'AGGIUNTA AL LAYOUT"), [&] { AggiungiEtichetta(r); });
    // The old row count is the index of the row just added: 4 rows before, 5 after, row 4
    // selected. If nothing was added, the clamp in ricarica selects the last row.
    ricarica(int(modello_->righe().size()));
}

void Form3::daCarico()
{
    // An empty answer adds nothing.
    const QString documento = AskValue(QStringLiteral("ETICHETTE DA MOVIMENTI"), QStringLiteral("INSERIRE IL DOCUMENTO DA RICERCARE"), QString()).trimmed();
    if (documento.isEmpty())
        return;
    int aggiunte = 0;
    const ImpostazioniEtichette i = impostazioni();
    if (!suArchivio(QStringLiteral("LA CREAZIONE DELLE ETICHETTE"), [&] {
            // Uses the checked price list and the C/Iva box, and passes along the Riga Aggiunta
            // text.
            aggiunte = AggiungiDaCarico(documento, i.listino, opzioni_[OpzCamuffatoIva]->isChecked(), campi_[RigaAggiunta]->text().trimmed());
        }))
        return;
    // No rows added is taken as a document that does not exist.
    if (aggiunte == 0)
        ShowChoice(QStringLiteral("DOCUMENTO INESISTENTE"));
    ricarica();
}

void Form3::eliminaRiga()
{
    // Nothing is deleted without a current row inside the model.
    const int riga = layout_->currentIndex().row();
    if (riga < 0 || riga >= modello_->righe().size())
        return;
    suArchivio(QStringLiteral("L'ELIMINAZIONE DELLA RIGA"), [&] { EliminaEtichetta(modello_->righe()[riga].id); });
    // The selection stays at the same position, clamped: deleting row 4 of 5 selects the new last
    // row, 3.
    ricarica(riga);
}

void Form3::svuota()
{
    suArchivio(QStringLiteral("LO SVUOTAMENTO DEL LAYOUT"), [] { SvuotaLayout(); });
    ricarica();
}

// A negative rigaCorrente, or an empty layout, leaves no row selected by this call.
void Form3::ricarica(int rigaCorrente)
{
    suArchivio(QStringLiteral("LA LETTURA DEL LAYOUT"), [&] { modello_->imposta(LeggiLayout()); });
    const int righe = modello_->rowCount();
    if (righe > 0 && rigaCorrente >= 0)
        layout_->setCurrentIndex(modello_->index(std::min(rigaCorrente, righe - 1), 0));
}

void Form3::stampaA4(bool anteprima)
{
    QList<RigaEtichetta> righe;
    // The layout is read again from the archive rather than from the grid; an empty one prints
    // nothing.
    if (!suArchivio(QStringLiteral("LA LETTURA DEL LAYOUT"), [&] { righe = LeggiLayout(); }) || righe.isEmpty())
        return;
    const OpzioniStampa o = opzioni();
    // Codes whose bars would be too narrow stop preview and print alike, before any printer is set
    // up.
    if (const QString rifiuto = BarcodeNonStampabile(righe, o.formato); !rifiuto.isEmpty()) {
        ShowChoice(rifiuto);
        return;
    }
    QPrinter stampante(QPrinter::HighResolution);
    ImpostaFoglio(stampante);
    if (anteprima) {
        QPrintPreviewDialog anteprima(&stampante, this);
        anteprima.setWindowTitle(QStringLiteral("ANTEPRIMA"));
        // The preview redraws the sheets whenever it asks, with the rows and options read once
        // above.
        connect(&anteprima, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* p) { StampaFogli(*p, righe, o); });
        anteprima.exec();
        return;
    }
    if (!ScegliStampante(stampante, this))
        return;
    const int n = EtichetteDaStampare(righe);
    // The question gives the label count, the sheets needed (the empty labels of the first sheet
    // counted), and the printer or PDF file.
    if (ShowChoice(DomandaFogli(n, FogliDellaStampa(n, o), NomeStampante(stampante)), QStringLiteral("OK"), QStringLiteral("ANNULLA")) != 1)
        return;
    StampaFogli(stampante, righe, o);
}

void Form3::rotolo(bool godex)
{
    QList<RigaEtichetta> righe;
    if (!suArchivio(QStringLiteral("LA LETTURA DEL LAYOUT"), [&] { righe = LeggiLayout(); }))
        return;
    // The roll functions get the rows even when empty; their message is shown only when there is
    // one.
    const QString esito = godex ? StampaRotoloGodex(righe, opzioni(), *uscita_) : StampaRotoloQL(righe, opzioni(), *uscita_);
    if (!esito.isEmpty())
        ShowChoice(esito);
}

void Form3::salvaSet()
{
    // Saves only the price list and the check boxes other than Camuffato C/Iva. Format, empty
    // labels and origin are read from the screen at each print.
    if (!ScriviImpostazioniEtichette(sessione().fileConfigurazione(), impostazioni()))
        ShowChoice(QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE DI CONFIGURAZIONE ") + sessione().fileConfigurazione());
}

ImpostazioniEtichette Form3::impostazioni() const
{
    ImpostazioniEtichette i;
    i.listino = std::max(0, listini_->checkedId());
    i.prezzoInEtichetta = opzioni_[OpzPrezzo]->isChecked();
    i.prezzoCamuffato = opzioni_[OpzCamuffato]->isChecked();
    i.stagione = opzioni_[OpzStagione]->isChecked();
    i.listinoBarrato = opzioni_[OpzBarrato]->isChecked();
    i.intestazione = opzioni_[OpzIntestazione]->isChecked();
    i.fornitore = opzioni_[OpzFornitore]->isChecked();
    i.sconto = opzioni_[OpzSconto]->isChecked();
    return i;
}

void Form3::mostraImpostazioni(const ImpostazioniEtichette& i)
{
    listini_->button(i.listino)->setChecked(true);
    opzioni_[OpzPrezzo]->setChecked(i.prezzoInEtichetta);
    opzioni_[OpzCamuffato]->setChecked(i.prezzoCamuffato);
    opzioni_[OpzStagione]->setChecked(i.stagione);
    opzioni_[OpzBarrato]->setChecked(i.listinoBarrato);
    opzioni_[OpzIntestazione]->setChecked(i.intestazione);
    opzioni_[OpzFornitore]->setChecked(i.fornitore);
    opzioni_[OpzSconto]->setChecked(i.sconto);
}

// Built anew at each print from the screen. A format caption not in the list gives the default,
// and an empty-label count that is not a number gives 0.
OpzioniStampa Form3::opzioni() const
{
    OpzioniStampa o;
    o.impostazioni = impostazioni();
    o.formato = FormatoDi(formato_->currentText());
    o.vuote = vuote_->text().trimmed().toInt();
    o.origineX = NumeroDigitato(origineX_->text());
    o.origineY = NumeroDigitato(origineY_->text());
    o.intestazione = intestazioneNegozio();
    o.abbigliamento = sessione().Abbigliamento;
    return o;
}

// An empty answer prints nothing, and a non-numeric one becomes 0 copies. The message is shown
// only when the archive work succeeded and there is something to say.
void EtichetteArticoloQL(const QString& codice)
{
    const QString copie = AskValue(QStringLiteral("ETICHETTE QL-560"), QStringLiteral("NUMERO DI ETICHETTE DA STAMPARE"), QStringLiteral("1")).trimmed();
    if (copie.isEmpty())
        return;
    QString esito;
    if (EseguitoSuArchivio(QStringLiteral("LA STAMPA DELLE ETICHETTE"), [&] { esito = StampaEtichetteArticoloQL(codice, copie.toInt()); })
        && !esito.isEmpty())
        ShowChoice(esito);
}
