/*
 * A dialog that lists the stock movements matching the criteria fields, one row per movement, and
 * shows the current row in a read-only panel. A search turns the criteria into movement ids
 * through CercaIdMovimenti. ModelloMovimentiPerId keeps only those ids and reads the rows in
 * blocks through leggiBlocco as the grid needs them. The store button, the deletions, the
 * recalculation, the printouts and the exports all work on that list, each inside
 * EseguitoSuArchivio. aperta_ keeps any search from running before the first show, and cercati_
 * holds the criteria of the last successful search, which print and export reuse.
 */
#include "stock/screens/Movime.h"
#include "ui/Apertura.h"
#include "ui/EseguitoSuArchivio.h"

#include "core/Sessione.h"
#include "core/Testo.h"
#include "db/Database.h"
#include "stock/AnnullaMovimento.h"
#include "stock/TrovaArticolo.h"
#include "stock/ElenchiMovimenti.h"
#include "stock/Raggruppamento.h"
#include "stock/StampaMovimenti.h"
#include "ui/screens/FiltroAnag.h"
#include "ui/Accesso.h"
#include "ui/Applicazione.h"
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

// These captions are label texts, object names, accessible names and keys of campi_ all at once,
// so criteri(), the tab order and the casts below find the controls by them.
const QString Codice = QStringLiteral("Codice Articolo:");
const QString Barcode = QStringLiteral("Codice Barre:");
const QString Dal = QStringLiteral("Dal:");
const QString Al = QStringLiteral("Al:");
const QString Numero = QStringLiteral("Nr:");
const QString Tipo = QStringLiteral("Tipo Movimento:");
const QString Nominativo = QStringLiteral("Cliente/Fornitore:");
const QString Stagione = QStringLiteral("Stagione:");
const QString Operatore = QStringLiteral("Operatore:");
const QString Marca = QStringLiteral("Marca:");
const QString Categoria = QStringLiteral("Categoria:");
const QString Collocazione = QStringLiteral("Collocazione:");

// Also the key of the panel field that modificaQuantita reads to tell whether a row is shown.
const QString ArticoloRiga = QStringLiteral("Articolo:");
// Caption with a mnemonic; pulsante() drops the "&", so the button is found as "Modifica quantità
// Riga".
const QString ModificaQuantita = QStringLiteral("Modifica &quantità Riga");

// The grid's money columns use this display form; the detail panel uses toString(2) instead.
QString importo(Money m)
{
    return m.toDisplay(2);
}

QString dataDi(const Movimento& m)
{
    return m.Data.toString(QStringLiteral("dd/MM/yyyy"));
}

// A barcode of zero counts as none and shows as an empty cell rather than "0".
QString barcode(const Movimento& m)
{
    return m.CodBarre == 0 ? QString() : QString::number(m.CodBarre);
}

// The list order is the grid's column order; the third member is set on Qta, the money columns,
// Cod.Barre and BW. Some captions differ from the field they show: "Incassato" reads Contanti and
// "Resto" reads Uscite.
QList<ColonnaMovimenti> colonneRegistro()
{
    return {
        {QStringLiteral("Nr"), [](const Movimento& m) { return m.NR; }},
        {QStringLiteral("Data"), dataDi},
        {QStringLiteral("Ora"), [](const Movimento& m) { return m.orario; }},
        {QStringLiteral("P.V.C."), [](const Movimento& m) { return m.PuntoV; }},
        {QStringLiteral("Movimento"), [](const Movimento& m) { return m.Tipo; }},
        {QStringLiteral("Codice"), [](const Movimento& m) { return m.CodArt; }},
        {QStringLiteral("Descrizione"), [](const Movimento& m) { return m.Desc; }},
        {QStringLiteral("Qta"), [](const Movimento& m) { return QString::number(m.Qta); }, true},
        {QStringLiteral("Prezzo"), [](const Movimento& m) { return importo(m.Prezzo); }, true},
        {QStringLiteral("Sconto"), [](const Movimento& m) { return importo(m.Sconto); }, true},
        {QStringLiteral("Totale"), [](const Movimento& m) { return importo(m.Totale); }, true},
        {QStringLiteral("Acconto"), [](const Movimento& m) { return importo(m.Acconto); }, true},
        {QStringLiteral("Incassato"), [](const Movimento& m) { return importo(m.Contanti); }, true},
        {QStringLiteral("Abbuono"), [](const Movimento& m) { return importo(m.Abbuono); }, true},
        {QStringLiteral("Sospeso"), [](const Movimento& m) { return importo(m.Sospeso); }, true},
        {QStringLiteral("Operatore"), [](const Movimento& m) { return m.Oper; }},
        {QStringLiteral("Cod.Barre"), barcode, true},
        {QStringLiteral("TGL"), [](const Movimento& m) { return m.Tgl; }},
        {QStringLiteral("CLR"), [](const Movimento& m) { return m.Clr; }},
        {QStringLiteral("Stag"), [](const Movimento& m) { return m.Stag; }},
        {QStringLiteral("Cliente"), [](const Movimento& m) { return m.Cliente; }},
        {QStringLiteral("Fornitore"), [](const Movimento& m) { return m.Forn; }},
        {QStringLiteral("P.V.O."), [](const Movimento& m) { return m.OrigPV; }},
        {QStringLiteral("Entrate"), [](const Movimento& m) { return importo(m.Entrate); }, true},
        {QStringLiteral("Pos"), [](const Movimento& m) { return importo(m.Pos); }, true},
        {QStringLiteral("Resto"), [](const Movimento& m) { return importo(m.Uscite); }, true},
        {QStringLiteral("BW"), [](const Movimento& m) { return QString::number(m.BW); }, true},
        {QStringLiteral("Marca"), [](const Movimento& m) { return m.Marca; }},
        {QStringLiteral("Collocazione"), [](const Movimento& m) { return m.Colloc; }},
    };
}

// A printout or export that could not be written says why.
void MostraEsito(const FileScritto& file)
{
    if (!file.scritto())
        ShowChoice(QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE: ") + file.errore);
}

} // namespace

Movime::Movime(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Movime"));
    setWindowTitle(QStringLiteral("Movimenti magazzino"));
    setAccessibleName(windowTitle());
    // The quantity button's default action only reports that the function is not available.
    quantita_ = [](const Movimento&) { FunzioneNonDisponibile(QStringLiteral("Modifica quantità Riga")); };

    // A screen that cannot read its lists is not opened: whoever opens it tells the error.
    const ElenchiMovimenti elenchi = LeggiElenchiMovimenti();

    // Criteria go two per row: row posto / 2, label column (posto % 2) * 2, field just right of
    // it. For example Al is the fourth entry, posto 3, so its label lands in row 1, column 2 and
    // its field in column 3.
    auto* criteri = new QGridLayout;
    int posto = 0;
    auto metti = [&](const QString& etichetta, QWidget* campo) {
        auto* l = new QLabel(etichetta, this);
        l->setBuddy(campo);
        campo->setAccessibleName(etichetta);
        criteri->addWidget(l, posto / 2, (posto % 2) * 2);
        criteri->addWidget(campo, posto / 2, (posto % 2) * 2 + 1);
        ++posto;
    };
    metti(Codice, nuovoTesto(Codice));
    metti(Barcode, nuovoTesto(Barcode));
    // campi_ holds QWidget*; the cast is sound because this entry was made by nuovoTesto as a
    // QLineEdit.
    CampoCifre(static_cast<QLineEdit*>(campi_.value(Barcode)), false);
    metti(Dal, nuovoTesto(Dal));
    metti(Al, nuovoTesto(Al));
    CampoData(static_cast<QLineEdit*>(campi_.value(Dal)));
    CampoData(static_cast<QLineEdit*>(campi_.value(Al)));
    metti(Numero, nuovoTesto(Numero));
    metti(Tipo, nuovaLista(Tipo, TipiMovimento()));
    metti(Nominativo, nuovaLista(Nominativo, elenchi.nominativi));
    metti(Stagione, nuovaLista(Stagione, elenchi.stagioni));
    metti(Operatore, nuovaLista(Operatore, elenchi.operatori));
    metti(Marca, nuovaLista(Marca, elenchi.marche));
    metti(Categoria, nuovaLista(Categoria, elenchi.categorie));
    metti(Collocazione, nuovoTesto(Collocazione));
    // nuovoTesto gives the code field no Enter action of its own, so Enter here resolves the code
    // first and then searches.
    AllInvio(campi_.value(Codice), [this] { confermaCodice(); });

    // The two picture buttons of the criteria, named by their tooltips.
    auto* filtra = nuovoPulsante(QStringLiteral("FILTRA"), [this] { cerca(); });
    filtra->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    auto* reset = nuovoPulsante(QStringLiteral("RESET"), [this] { azzera(); });
    reset->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    // The two buttons keep only their icon, and the caption moves to the tooltip. pulsanti_ was
    // keyed from objectName in nuovoPulsante, which setText leaves alone, so pulsante("FILTRA")
    // still finds them.
    for (QPushButton* b : {filtra, reset}) {
        b->setToolTip(b->text());
        b->setText(QString());
        b->setMinimumSize(48, 36);
    }
    // The store button's text is the store condition read by criteri(); each click moves to the
    // next store.
    negozio_ = new QPushButton(this);
    negozio_->setObjectName(QStringLiteral("PuntoVendita"));
    negozio_->setAutoDefault(false);
    negozio_->setMinimumSize(90, 40);
    connect(negozio_, &QPushButton::clicked, this, &Movime::prossimoNegozio);
    conteggio_ = new QLabel(this);
    conteggio_->setObjectName(QStringLiteral("Righe"));
    conteggio_->setAlignment(Qt::AlignCenter);
    auto* comandi = new QVBoxLayout;
    auto* dueComandi = new QHBoxLayout;
    dueComandi->addWidget(filtra);
    dueComandi->addWidget(reset);
    comandi->addLayout(dueComandi);
    comandi->addWidget(negozio_);
    comandi->addWidget(conteggio_);
    comandi->addStretch();

    // The detail panel: read-only fields that never take focus, keyed in dettagli_ by their
    // caption, which mostraDettaglio must match exactly.
    auto* pannello = new QGroupBox(QStringLiteral("Movimento"), this);
    pannello->setAccessibleName(pannello->title());
    auto* griglia = new QGridLayout(pannello);
    auto voce = [&](const QString& etichetta, int riga, int colonna, int larghezza = 1) {
        auto* c = new QLineEdit(pannello);
        c->setObjectName(QStringLiteral("Dettaglio ") + etichetta);
        c->setReadOnly(true);
        c->setFocusPolicy(Qt::NoFocus);
        c->setAccessibleName(etichetta);
        c->setAccessibleDescription(pannello->title());
        auto* l = new QLabel(etichetta, pannello);
        l->setBuddy(c);
        griglia->addWidget(l, riga, colonna);
        griglia->addWidget(c, riga, colonna + 1, 1, larghezza);
        dettagli_.insert(etichetta, c);
    };
    voce(QStringLiteral("Nr registrazione:"), 0, 0);
    voce(QStringLiteral("Data:"), 0, 2);
    voce(QStringLiteral("Ora:"), 0, 4);
    voce(QStringLiteral("Tipo Movimento:"), 1, 0);
    voce(QStringLiteral("Nominativo:"), 1, 2, 3);
    voce(QStringLiteral("Operatore:"), 2, 0);
    voce(QStringLiteral("Stagione:"), 2, 2);
    griglia->addWidget(new QLabel(QStringLiteral("Punto Vendita:"), pannello), 3, 0);
    auto* negozi = new QHBoxLayout;
    // C and O show the movement's store and its store of origin (PuntoV and OrigPV in
    // mostraDettaglio).
    for (const QString& etichetta : {QStringLiteral("C:"), QStringLiteral("O:")}) {
        auto* c = new QLineEdit(pannello);
        c->setObjectName(QStringLiteral("Dettaglio ") + etichetta);
        c->setReadOnly(true);
        c->setFocusPolicy(Qt::NoFocus);
        c->setAccessibleName(etichetta);
        c->setAccessibleDescription(QStringLiteral("Punto Vendita"));
        auto* l = new QLabel(etichetta, pannello);
        l->setBuddy(c);
        negozi->addWidget(l);
        negozi->addWidget(c);
        dettagli_.insert(etichetta, c);
    }
    griglia->addLayout(negozi, 3, 1);
    voce(ArticoloRiga, 4, 0);
    voce(QStringLiteral("Cod. Barre:"), 4, 2);
    voce(QStringLiteral("Descrizione:"), 5, 0, 5);
    voce(QStringLiteral("Taglia:"), 6, 0);
    voce(QStringLiteral("Colore:"), 6, 2);
    voce(QStringLiteral("Qta:"), 6, 4);
    voce(QStringLiteral("Prezzo Unitario:"), 7, 0);
    voce(QStringLiteral("Sconto % :"), 7, 2);
    voce(QStringLiteral("Totale:"), 8, 0);
    voce(QStringLiteral("Acconto:"), 8, 2);

    // The model keeps only ids and asks leggiBlocco for the rows of whatever block of ids it
    // needs.
    modello_ = new ModelloMovimentiPerId(colonneRegistro(), [this](const QList<qlonglong>& id) { return leggiBlocco(id); }, this);
    griglia_ = GrigliaMovimenti(modello_, this);
    griglia_->setObjectName(QStringLiteral("Griglia"));
    griglia_->setAccessibleName(QStringLiteral("Movimenti"));
    // Moving the current row, by keyboard or mouse, refills the panel.
    connect(griglia_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& attuale) { mostraDettaglio(attuale.row()); });
    connect(griglia_, &QTableView::doubleClicked, this, &Movime::documentoDellaRiga);

    auto* pulsanti = new QHBoxLayout;
    // In the captions "&" marks the mnemonic and "&&" is a literal ampersand.
    const QList<std::pair<QString, std::function<void()>>> azioni = {
        {QStringLiteral(">> &Excel"), [this] { esporta(); }},
        {QStringLiteral("&Stampa"), [this] { stampa(); }},
        {QStringLiteral("Ricalcola   Totali Riga"), [this] { ricalcola(); }},
        {QStringLiteral("&Elimina"), [this] { elimina(); }},
        {ModificaQuantita, [this] { modificaQuantita(); }},
        {QStringLiteral("Raggruppa && Stampa"), [this] { raggruppa(); }},
        {QStringLiteral("Elimina &Tutto"), [this] { eliminaTutto(); }},
        {QStringLiteral("M E N U'"), [this] { menu(); }},
    };
    for (const auto& [didascalia, azione] : azioni) {
        QPushButton* b = nuovoPulsante(didascalia, azione);
        b->setMinimumHeight(40);
        pulsanti->addWidget(b);
    }

    auto* alto = new QHBoxLayout;
    alto->addLayout(criteri, 3);
    alto->addLayout(comandi);
    alto->addWidget(pannello, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(alto);
    layout->addWidget(griglia_, 1);
    layout->addLayout(pulsanti);

    // Each control is chained after the one before it, from the code field down to the grid.
    const QList<QWidget*> ordine = {campi_.value(Codice), campi_.value(Barcode), campi_.value(Dal), campi_.value(Al),
                                    campi_.value(Numero), campi_.value(Tipo), campi_.value(Nominativo), campi_.value(Stagione),
                                    campi_.value(Operatore), campi_.value(Marca), campi_.value(Categoria),
                                    campi_.value(Collocazione), filtra, reset, negozio_, griglia_};
    for (qsizetype i = 1; i < ordine.size(); ++i)
        setTabOrder(ordine[i - 1], ordine[i]);

    const Sessione& s = sessione();
    // Starts on the session's store; posizionePV gives its place in ElencoMagazzini, which
    // prossimoNegozio moves on from.
    posizioneNegozio_ = s.posizionePV();
    negozio_->setText(s.SiglaPV);
    mostraNegozio();
    // Both dates default to the working date, so the first search lists that day's movements.
    const QString oggi = s.DataLavoro.toString(QStringLiteral("dd/MM/yyyy"));
    static_cast<QLineEdit*>(campi_.value(Dal))->setText(oggi);
    static_cast<QLineEdit*>(campi_.value(Al))->setText(oggi);
    conteggio_->setText(QStringLiteral("0"));
    conteggio_->setAccessibleName(QStringLiteral("Righe trovate: 0"));
    // The dialog opens at 90% of the screen's available area.
    if (QScreen* schermo = screen())
        resize(schermo->availableGeometry().size() * 0.9);
}

// Creates a criteria text field registered in campi_ under its caption; Enter in any field but the
// code runs the search.
QLineEdit* Movime::nuovoTesto(const QString& etichetta)
{
    auto* c = new QLineEdit(this);
    c->setObjectName(etichetta);
    SelezionaAllIngresso(c);
    // After the search the field's text is selected again: what is typed next replaces it.
    if (etichetta != Codice)
        AllInvio(c, [this, c] {
            cerca();
            RiselezionaSeAttivo(c);
        });
    campi_.insert(etichetta, c);
    return c;
}

// Editable, but NoInsert keeps typed text out of the items. Index -1 and empty text mean the list
// sets no criterion until the user picks or types. Enter is caught both on the box and on its line
// edit, and searches; the text is selected again only if the list still has focus.
QComboBox* Movime::nuovaLista(const QString& etichetta, const QStringList& voci)
{
    auto* c = new QComboBox(this);
    c->setObjectName(etichetta);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(voci);
    c->setCurrentIndex(-1);
    c->setCurrentText(QString());
    SelezionaAllIngresso(c);
    auto invio = [this, c] {
        cerca();
        if (c->hasFocus() || c->lineEdit()->hasFocus())
            c->lineEdit()->selectAll();
    };
    AllInvio(c, invio);
    AllInvio(c->lineEdit(), invio);
    campi_.insert(etichetta, c);
    return c;
}

// The button is stored under its objectName, which pulsante() rebuilds from a caption.
QPushButton* Movime::nuovoPulsante(const QString& didascalia, std::function<void()> azione)
{
    QPushButton* b = Pulsante(didascalia, this);
    connect(b, &QPushButton::clicked, this, std::move(azione));
    pulsanti_.insert(b->objectName(), b);
    return b;
}

// Rebuilds the name from a caption: "&&" is parked as \x01 so that removing single "&" spares it.
// For example "Raggruppa && Stampa" gives "Raggruppa & Stampa", and ">> &Excel" gives ">> Excel".
QPushButton* Movime::pulsante(const QString& didascalia) const
{
    QString nome = didascalia;
    nome.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    return pulsanti_.value(nome);
}

// The trimmed text of a list or text field; a caption with no control gives an empty string.
QString Movime::testo(const QString& etichetta) const
{
    QWidget* w = campi_.value(etichetta);
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText().trimmed();
    if (auto* c = qobject_cast<QLineEdit*>(w))
        return c->text().trimmed();
    return {};
}

CriteriMovimenti Movime::criteri() const
{
    CriteriMovimenti c;
    c.codice = testo(Codice);
    c.barcode = testo(Barcode);
    c.dal = DataDelCampo(static_cast<QLineEdit*>(campi_.value(Dal)));
    c.al = DataDelCampo(static_cast<QLineEdit*>(campi_.value(Al)));
    c.numero = testo(Numero);
    c.tipo = testo(Tipo);
    // "ALL" is every store: no store condition at all.
    c.negozio = negozio_->text() == TuttiINegozi ? QString() : negozio_->text().trimmed();
    c.nominativo = testo(Nominativo);
    c.stagione = testo(Stagione);
    c.operatore = testo(Operatore);
    c.marca = testo(Marca);
    c.categoria = testo(Categoria);
    c.collocazione = testo(Collocazione);
    return c;
}

// -1 when there is no current index or it lies past the model's rows.
int Movime::rigaCorrente() const
{
    const int r = griglia_->currentIndex().row();
    return r >= 0 && r < modello_->rowCount() ? r : -1;
}

// Filters on one article from 1 January of the working year up to the working date; a working date
// of 15/06 gives 01/01 to 15/06. An empty code changes no field. Before the first show the fields
// are only filled, and showEvent's first search uses them.
void Movime::setCodiceArt(const QString& codice)
{
    codiceArt_ = codice.trimmed();
    if (codiceArt_.isEmpty())
        return;
    const QDate oggi = sessione().DataLavoro;
    static_cast<QLineEdit*>(campi_.value(Codice))->setText(codiceArt_);
    static_cast<QLineEdit*>(campi_.value(Dal))->setText(QDate(oggi.year(), 1, 1).toString(QStringLiteral("dd/MM/yyyy")));
    static_cast<QLineEdit*>(campi_.value(Al))->setText(oggi.toString(QStringLiteral("dd/MM/yyyy")));
    if (aperta_)
        cerca();
}

// A sigla not found in ElencoMagazzini leaves the position at -1, so the next click on the store
// button starts over from the first warehouse.
void Movime::impostaNegozio(const QString& sigla)
{
    posizioneNegozio_ = -1;
    const QList<Magazzino>& elenco = sessione().ElencoMagazzini;
    for (int i = 0; i < elenco.size(); ++i)
        if (elenco[i].Sigla == sigla) {
            posizioneNegozio_ = i;
            break;
        }
    negozio_->setText(sigla);
    mostraNegozio();
    if (aperta_)
        cerca();
}

void Movime::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // exchange returns the old value, so only the first show runs the search and moves the focus.
    if (std::exchange(aperta_, true))
        return;
    cerca();
    MettiFuoco(campi_.value(Codice));
}

// Runs the search on the current criteria and shows the result with its last row current. With no
// criterion at all it only warns. An archive error leaves the list and cercati_ as they were.
void Movime::cerca()
{
    const CriteriMovimenti c = criteri();
    if (!c.qualcuno()) {
        ShowChoice(QStringLiteral("INDICARE ALMENO UN CAMPO DI RICERCA"));
        return;
    }
    QList<qlonglong> trovati;
    if (!EseguitoSuArchivio(QStringLiteral("LA RICERCA DEI MOVIMENTI"), [&] { trovati = CercaIdMovimenti(c); }, true))
        return;
    // Stored only on success; print and export rerun exactly these criteria.
    cercati_ = c;
    // With no rows this is -1, and vaiA then empties the panel.
    const int ultima = int(trovati.size()) - 1;
    mostraRighe(std::move(trovati), ultima);
}

// Replaces the list and resets the read-error flag, so each new list can report one read error of
// its own.
void Movime::mostraRighe(QList<qlonglong> id, int corrente)
{
    avvisoLettura_ = false;
    modello_->imposta(std::move(id));
    vaiA(corrente);
}

QList<Movimento> Movime::leggiBlocco(const QList<qlonglong>& id)
{
    try {
        return LeggiMovimenti(id);
    } catch (const ErroreDatabase& errore) {
        // Asked for while the grid paints: the error is told the screens' way once the painting
        // is over, and once a list rather than once a block; the block shows empty meanwhile.
        if (!std::exchange(avvisoLettura_, true))
            QTimer::singleShot(0, this, [errore] {
                // errore was captured by copy; throwing it again inside EseguitoSuArchivio reports
                // it as any archive error would be.
                EseguitoSuArchivio(QStringLiteral("LA LETTURA DEI MOVIMENTI"), [&errore] { throw errore; });
            });
        return {};
    }
}

// Reads every listed row at once, outside leggiBlocco, so a database error reaches the caller
// instead of turning into empty rows.
QList<Movimento> Movime::righe() const
{
    return LeggiMovimenti(modello_->id());
}

// Updates the count and makes the clamped row current. After deleting the last of 5 rows, riga 5
// with n 4 clamps to 3; -1 clamps to 0.
void Movime::vaiA(int riga)
{
    const int n = modello_->rowCount();
    conteggio_->setText(QString::number(n));
    conteggio_->setAccessibleName(QStringLiteral("Righe trovate: %1").arg(n));
    if (n == 0) {
        svuotaDettaglio();
        return;
    }
    const QModelIndex indice = modello_->index(std::clamp(riga, 0, n - 1), 0);
    griglia_->selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    griglia_->scrollTo(indice);
    mostraDettaglio(indice.row());
}

// Clearing first means a row out of range leaves the panel empty rather than showing the previous
// movement.
void Movime::mostraDettaglio(int riga)
{
    svuotaDettaglio();
    if (riga < 0 || riga >= modello_->rowCount())
        return;
    const Movimento m = modello_->riga(riga);
    const QList<std::pair<const char*, QString>> valori = {
        {"Nr registrazione:", m.NR},
        {"Data:", dataDi(m)},
        {"Ora:", (m.orario + u' ' + m.AMPM).trimmed()},
        {"Tipo Movimento:", m.Tipo},
        {"Nominativo:", m.Cliente},
        {"Operatore:", m.Oper},
        {"Stagione:", m.Stag},
        {"C:", m.PuntoV},
        {"O:", m.OrigPV},
        {"Articolo:", m.CodArt},
        {"Cod. Barre:", barcode(m)},
        {"Descrizione:", m.Desc},
        {"Taglia:", m.Tgl},
        {"Colore:", m.Clr},
        {"Qta:", QString::number(m.Qta)},
        {"Prezzo Unitario:", m.Prezzo.toString(2)},
        {"Sconto % :", m.Sconto.toString(2)},
        {"Totale:", m.Totale.toString(2)},
        {"Acconto:", m.Acconto.toString(2)},
    };
    for (const auto& [etichetta, valore] : valori)
        if (QLineEdit* c = dettagli_.value(QString::fromUtf8(etichetta)))
            c->setText(valore);
}

void Movime::svuotaDettaglio()
{
    for (QLineEdit* c : std::as_const(dettagli_))
        c->clear();
}

// Enter in the code field: a code or barcode found by TrovaArticolo is replaced by the article's
// code before the search. When nothing is found the text stays as typed and the search still runs.
// An archive error stops before the search.
void Movime::confermaCodice()
{
    auto* campo = static_cast<QLineEdit*>(campi_.value(Codice));
    QString chiave = campo->text().trimmed();
    // A pattern with "*" is the search's own: it lists every code that begins so.
    if (!chiave.isEmpty() && !chiave.contains(u'*')) {
        std::optional<ArticoloTrovato> trovato;
        if (!EseguitoSuArchivio(QStringLiteral("LA RICERCA DELL'ARTICOLO"),
                                [&] { trovato = TrovaArticolo(chiave, OrdineRicerca::Chiave, ScegliConFiltroAnag(this)); }))
            return;
        if (trovato)
            campo->setText(trovato->articolo.Codice);
    }
    cerca();
    RiselezionaSeAttivo(campo);
}

// Clears every criterion, the dates too, but neither searches nor touches the store button; a
// FILTRA right after would only warn that no field is set.
void Movime::azzera()
{
    for (QWidget* w : std::as_const(campi_)) {
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            c->setCurrentIndex(-1);
            c->setCurrentText(QString());
        } else if (auto* c = qobject_cast<QLineEdit*>(w)) {
            c->clear();
        }
    }
    MettiFuoco(campi_.value(Codice));
}

// With three warehouses the position goes 0, 1, 2, then -1 (all stores), then 0 again. With none
// it stays at -1. Each step searches again.
void Movime::prossimoNegozio()
{
    const int negozi = int(sessione().ElencoMagazzini.size());
    // Every warehouse in turn, then every store together, then the first warehouse again.
    if (posizioneNegozio_ < 0)
        posizioneNegozio_ = negozi > 0 ? 0 : -1;
    else if (++posizioneNegozio_ >= negozi)
        posizioneNegozio_ = -1;
    negozio_->setText(posizioneNegozio_ < 0 ? TuttiINegozi : sessione().ElencoMagazzini[posizioneNegozio_].Sigla);
    mostraNegozio();
    cerca();
}

void Movime::mostraNegozio()
{
    negozio_->setAccessibleName(QStringLiteral("Punto vendita ") + negozio_->text());
}

// The text of the cell clicked goes into Nr, and Dal moves back to 01/01/2000; Al and the other
// criteria stay as they are.
void Movime::documentoDellaRiga(const QModelIndex& indice)
{
    if (!indice.isValid())
        return;
    // The clicked cell is meant to be the row's number: the whole document, from any date.
    const QString testoCella = indice.data().toString();
    svuotaDettaglio();
    static_cast<QLineEdit*>(campi_.value(Dal))->setText(QStringLiteral("01/01/2000"));
    static_cast<QLineEdit*>(campi_.value(Numero))->setText(testoCella);
    cerca();
}

// Deletes the current movement after AccessoConfermato. A movement that belongs to a document is
// refused with a notice, and the list keeps it.
void Movime::elimina()
{
    const int r = rigaCorrente();
    if (r < 0 || !AccessoConfermato(this))
        return;
    // The id is taken from the model before the archive call, since the row is removed from the
    // model only afterwards.
    const qlonglong id = modello_->id()[r];
    Annullamento esito;
    if (!EseguitoSuArchivio(QStringLiteral("L'ELIMINAZIONE DEL MOVIMENTO"), [&] { esito = AnnullaMovimento(id); }))
        return;
    if (esito.esito == EsitoAnnullamento::DiUnDocumento) {
        ShowChoice(AvvisoMovimentoDiDocumento(esito.documento));
        return;
    }
    // Gone either way: another workstation may have deleted it first, and undone its stock then.
    // The next row becomes current, or the last one when the deleted row was the last.
    modello_->rimuovi(r);
    vaiA(r);
    if (esito.esito == EsitoAnnullamento::GiaEliminato)
        ShowChoice(QStringLiteral("IL MOVIMENTO ERA GIA' STATO ELIMINATO DA UN'ALTRA POSTAZIONE"));
}

// Two confirmations: the choice must be OK (1), and the typed key must match exactly; anything
// else ends it with nothing deleted.
void Movime::eliminaTutto()
{
    if (modello_->rowCount() == 0)
        return;
    const QString avviso = QStringLiteral("ATTENZIONE: LA PRESENTE PROCEDURA ELIMINA TUTTI I MOVIMENTI ELENCATI");
    if (ShowChoice(avviso, QStringLiteral("OK"), QStringLiteral("ANNULLA")) != 1)
        return;
    if (AskValue(QStringLiteral("ATTENZIONE LA PRESENTE PROCEDURA ELIMINA TUTTI I MOVIMENTI ELENCATI"),
                 QStringLiteral("SE SEI SICURO DIGITA LA CHIAVE DI SICUREZZA [99999]:"))
        != QStringLiteral("99999"))
        return;
    const QList<qlonglong> id = modello_->id();
    // All or none: after an error the list still holds exactly what the register holds.
    Annullamento esito;
    if (!EseguitoSuArchivio(QStringLiteral("L'ELIMINAZIONE DEI MOVIMENTI ELENCATI"), [&] { esito = AnnullaMovimenti(id); }, true))
        return;
    // Refused because a listed movement belongs to a document: nothing is removed, and the list
    // stays as it is.
    if (esito.esito == EsitoAnnullamento::DiUnDocumento) {
        ShowChoice(AvvisoMovimentoDiDocumento(esito.documento));
        return;
    }
    // The list is emptied; cercati_ keeps the old criteria.
    mostraRighe({}, -1);
}

// After the totals are recalculated on the archive, the model reads its rows again and the panel
// shows the new figures of the same row.
void Movime::ricalcola()
{
    if (modello_->rowCount() == 0 || !AccessoConfermato(this))
        return;
    const QList<qlonglong> id = modello_->id();
    if (!EseguitoSuArchivio(QStringLiteral("IL RICALCOLO DEI TOTALI"), [&] { RicalcolaTotali(id); }, true))
        return;
    modello_->aggiorna();
    mostraDettaglio(rigaCorrente());
}

// Acts only when a row is shown in the panel and it is a purchase or a purchase return; otherwise
// it returns silently.
void Movime::modificaQuantita()
{
    const int r = rigaCorrente();
    if (r < 0 || dettagli_.value(ArticoloRiga)->text().trimmed().isEmpty())
        return;
    const Movimento m = modello_->riga(r);
    if (m.Tipo != QStringLiteral("ACQUISTO") && m.Tipo != QStringLiteral("RESO ACQUISTI"))
        return;
    quantita_(m);
}

void Movime::stampa()
{
    // Needs both rows and a successful search, since the rows printed come from cercati_.
    if (modello_->rowCount() == 0 || !cercati_)
        return;
    // The type and dates passed to the printout are read from the fields now, and can differ from
    // cercati_ if the fields were edited after the search.
    const CriteriMovimenti c = criteri();
    FileScritto file;
    // Like the export, straight from the search that made the list.
    if (EseguitoSuArchivio(QStringLiteral("LA STAMPA DEI MOVIMENTI"),
                           [&] { file = StampaMovimentiDellaRicerca(*cercati_, c.tipo, c.dal, c.al); }, true))
        MostraEsito(file);
}

// Groups the movements by variant and either prints them (choice 1, PDF) or exports them (choice
// 2, XLS); closing the choice any other way does nothing.
void Movime::raggruppa()
{
    if (modello_->rowCount() == 0)
        return;
    const int scelta = ShowChoice(QStringLiteral("STAMPA RAGGRUPPAMENTO"), QStringLiteral("PDF"), QStringLiteral("XLS"));
    if (scelta != 1 && scelta != 2)
        return;
    // The grouping scans the archive again with the criteria as they stand in the fields now, not
    // with cercati_, and not with the rows shown.
    const CriteriMovimenti c = criteri();
    FileScritto file;
    const bool fatto = EseguitoSuArchivio(QStringLiteral("LA STAMPA DEL RAGGRUPPAMENTO"), [&] {
        Raggruppamento gruppi;
        ScorriPerRaggruppamento(c, [&](const Movimento& m) { gruppi.aggiungi(m); });
        file = scelta == 1 ? StampaRaggruppamento(gruppi.varianti(), c.dal, c.al) : EsportaRaggruppamento(gruppi.varianti());
    }, true);
    if (fatto)
        MostraEsito(file);
}

// Exports the rows of the last successful search to a workbook; a failed write is reported by
// MostraEsito.
void Movime::esporta()
{
    if (modello_->rowCount() == 0 || !cercati_)
        return;
    FileScritto file;
    // Straight from the search that made the list: the rows go to the workbook as they are read.
    if (EseguitoSuArchivio(QStringLiteral("L'ESPORTAZIONE DEI MOVIMENTI"), [&] { file = EsportaMovimenti(*cercati_); }, true))
        MostraEsito(file);
}

void Movime::menu()
{
    // The article code is cleared before closing, so it is empty once the screen is gone.
    codiceArt_.clear();
    close();
}
