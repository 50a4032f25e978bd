/*
 * Provides the journal register window, which lists entries filtered by partner, causale, document
 * number and date range, with their totals. It also defines ModelloPrimaNota, ImportoPrimaNota and
 * CampoTotale, which PrimaN shares. cerca turns filtri() into CercaPrimaNota results, refreshes
 * the totals and model, and makes the last row current. The buttons open PrimaN for a new entry
 * and search again after it, delete the current row, print or export the list, write a payment
 * reminder or print open items. The customer lookup only fills the partner filter through
 * ScegliCliente.
 */
#include "accounts/screens/REGPN.h"

#include "accounts/StampePrimaNota.h"
#include "ui/screens/FiltroCli.h"
#include "accounts/screens/PrimaN.h"
#include "core/Sessione.h"
#include "pdf/Pdf.h"
#include "uscita/Foglio.h"
#include "ui/EseguitoSuArchivio.h"
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {

// Captions double as object names, accessible names and campi_ keys; "Nr. Documento:" differs from
// the PrimaN caption.
const QString Ditta = QStringLiteral("Ditta:");
const QString Tipo = QStringLiteral("Tipo Movimento:");
const QString NrDoc = QStringLiteral("Nr. Documento:");
const QString Dal = QStringLiteral("Dal:");
const QString Al = QStringLiteral("Al:");

QString giorno(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString importo(Money m)
{
    return m.toDisplay(2);
}

// Column order matters: the constructor widens columns 2 and 3 (Movimento, Ditta) by index. Nr
// shows the entry ID, right-aligned.
QList<ColonnaPrimaNota> colonneRegistro()
{
    return {
        {QStringLiteral("Nr"), [](const VocePrimaNota& v) { return QString::number(v.ID); }, true},
        {QStringLiteral("Data"), [](const VocePrimaNota& v) { return giorno(v.Data); }},
        {QStringLiteral("Movimento"), [](const VocePrimaNota& v) { return v.TipoIn; }},
        {QStringLiteral("Ditta"), [](const VocePrimaNota& v) { return v.Ditta; }},
        {QStringLiteral("Nr. Doc"), [](const VocePrimaNota& v) { return v.NrDoc; }},
        {QStringLiteral("Data Doc"), [](const VocePrimaNota& v) { return giorno(v.DtDoc); }},
        {QStringLiteral("Credito"), [](const VocePrimaNota& v) { return importo(v.Credito); }, true},
        {QStringLiteral("Debito"), [](const VocePrimaNota& v) { return importo(v.Debito); }, true},
        {QStringLiteral("Incasso"), [](const VocePrimaNota& v) { return importo(v.Entrate); }, true},
        {QStringLiteral("Pagamento"), [](const VocePrimaNota& v) { return importo(v.Uscite); }, true},
        {QStringLiteral("Note"), [](const VocePrimaNota& v) { return v.DescMov; }},
    };
}

// A printout or export that could not be written says why.
void mostraEsito(const FileScritto& file)
{
    // Success is silent; only a failed write shows the reason.
    if (!file.scritto())
        ShowChoice(QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE: ") + file.errore);
}

} // namespace

// The columns are fixed at construction and set the column count.
ModelloPrimaNota::ModelloPrimaNota(QList<ColonnaPrimaNota> colonne, QObject* padre)
    : QAbstractTableModel(padre), colonne_(std::move(colonne))
{
}

void ModelloPrimaNota::imposta(QList<VocePrimaNota> voci)
{
    beginResetModel();
    voci_ = std::move(voci);
    endResetModel();
}

// Out-of-range rows are ignored. Row signals, not a reset, let the view keep its current index
// nearby.
void ModelloPrimaNota::rimuovi(int riga)
{
    if (riga < 0 || riga >= rowCount())
        return;
    beginRemoveRows({}, riga, riga);
    voci_.removeAt(riga);
    endRemoveRows();
}

int ModelloPrimaNota::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(voci_.size());
}

int ModelloPrimaNota::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(colonne_.size());
}

QVariant ModelloPrimaNota::data(const QModelIndex& indice, int ruolo) const
{
    // Columns past the list are also refused.
    if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= columnCount())
        return {};
    const ColonnaPrimaNota& c = colonne_[indice.column()];
    // Right-aligned columns answer the alignment role; the others leave it to the view.
    if (ruolo == Qt::TextAlignmentRole)
        return c.aDestra ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (ruolo != Qt::DisplayRole)
        return {};
    // Each cell's text comes from its column's function applied to the row's entry.
    return c.testo(voci_[indice.row()]);
}

QVariant ModelloPrimaNota::headerData(int sezione, Qt::Orientation verso, int ruolo) const
{
    if (verso != Qt::Horizontal || ruolo != Qt::DisplayRole || sezione < 0 || sezione >= columnCount())
        return QAbstractTableModel::headerData(sezione, verso, ruolo);
    return colonne_[sezione].titolo;
}

// Three decimals for the totals, while grid cells use two.
QString ImportoPrimaNota(Money m)
{
    return m.toDisplay(3);
}

// The label is returned through etichetta, which is written unconditionally, so it must point
// somewhere.
QLineEdit* CampoTotale(const QString& didascalia, QWidget* padre, QWidget** etichetta)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(didascalia);
    c->setAccessibleName(didascalia);
    c->setReadOnly(true);
    c->setAlignment(Qt::AlignRight);
    c->setFocusPolicy(Qt::NoFocus);
    // Wide enough for "0.000.000,000" plus 16 pixels.
    c->setMaximumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("0.000.000,000")) + 16);
    auto* l = new QLabel(didascalia, padre);
    l->setBuddy(c);
    *etichetta = l;
    return c;
}

// The handed partner is trimmed, prefilled in the combo and cleared by esci.
REGPN::REGPN(QWidget* parent, const QString& ditta) : QDialog(parent), dittaConsegnata_(ditta.trimmed())
{
    setObjectName(QStringLiteral("REGPN"));
    setWindowTitle(QStringLiteral("REGISTRO DI PRIMA NOTA"));
    setAccessibleName(windowTitle());
    // The detail print only reports the function as not available.
    dettaglio_ = [](const VocePrimaNota&) { FunzioneNonDisponibile(QStringLiteral("STAMPA DETTAGLIO")); };

    // A screen that cannot read its lists is not opened: whoever opens it tells the error.
    const QStringList ditte = NominativiClienti();
    const QList<CausalePrimaNota> causali = CausaliPrimaNota();

    auto* criteri = new QGridLayout;
    int colonna = 0;
    // Puts each caption in row 0 and its field in row 1 of the next column and registers the field
    // in campi_. The buttons added later take the columns after.
    auto metti = [&](const QString& etichetta, QWidget* campo) {
        campo->setObjectName(etichetta);
        campo->setAccessibleName(etichetta);
        auto* l = new QLabel(etichetta, this);
        l->setBuddy(campo);
        criteri->addWidget(l, 0, colonna);
        criteri->addWidget(campo, 1, colonna++);
        campi_.insert(etichetta, campo);
    };
    ditta_ = new QComboBox(this);
    ditta_->setEditable(true);
    ditta_->setInsertPolicy(QComboBox::NoInsert);
    ditta_->addItems(ditte);
    ditta_->setCurrentIndex(-1);
    ditta_->setEditText(dittaConsegnata_);
    ditta_->setMinimumWidth(260);
    SelezionaAllIngresso(ditta_);
    // After the search, the text is reselected so the next typing replaces it.
    const auto cercaDaDitta = [this] {
        cerca();
        if (ditta_->lineEdit()->hasFocus())
            ditta_->lineEdit()->selectAll();
    };
    AllInvio(ditta_, cercaDaDitta);
    AllInvio(ditta_->lineEdit(), cercaDaDitta);
    metti(Ditta, ditta_);
    tipo_ = new QComboBox(this);
    tipo_->addItem(QString());
    // filtri() passes the description text, which is empty for the first item.
    for (const CausalePrimaNota& c : causali)
        tipo_->addItem(c.Descr);
    metti(Tipo, tipo_);
    metti(NrDoc, nuovoTesto());
    // The field under NrDoc is the QLineEdit made by nuovoTesto, hence the cast.
    AllInvio(campi_.value(NrDoc), [this] {
        cerca();
        RiselezionaSeAttivo(static_cast<QLineEdit*>(campi_.value(NrDoc)));
    });
    metti(Dal, nuovoTesto());
    metti(Al, nuovoTesto());
    for (const QString& e : {Dal, Al}) {
        auto* c = static_cast<QLineEdit*>(campi_.value(e));
        CampoData(c);
        CampoDaModulo(c);
    }
    auto* cercaCliente = nuovoPulsante(QStringLiteral("RICERCA"), [this] { ricerca(); });
    criteri->addWidget(cercaCliente, 1, colonna++);
    auto* filtra = nuovoPulsante(QStringLiteral("FILTRA"), [this] { cerca(); });
    filtra->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    filtra->setToolTip(filtra->text());
    // Only the icon shows; the tooltip keeps the caption, and pulsanti_ already holds the key from
    // before the text was cleared.
    filtra->setText(QString());
    filtra->setMinimumSize(48, 30);
    criteri->addWidget(filtra, 1, colonna++);
    criteri->setColumnStretch(0, 1);

    modello_ = new ModelloPrimaNota(colonneRegistro(), this);
    griglia_ = GrigliaElenco(modello_, this);
    griglia_->setObjectName(QStringLiteral("Griglia"));
    griglia_->setAccessibleName(QStringLiteral("Registrazioni"));
    // Other columns are 90 wide and the last one stretches.
    griglia_->horizontalHeader()->setDefaultSectionSize(90);
    griglia_->setColumnWidth(2, 150);
    griglia_->setColumnWidth(3, 200);
    griglia_->horizontalHeader()->setStretchLastSection(true);
    connect(griglia_, &QTableView::doubleClicked, this, [this] { stampaDettaglio(); });

    auto* somme = new QHBoxLayout;
    // These captions are the keys mostraTotali uses, so both lists must match.
    for (const char* t : {"TOT. CREDITI", "TOT. DEBITI", "TOT. INCASSI", "TOT. PAGAM.", "DA INCASSARE", "DA PAGARE", "SALDO"}) {
        QWidget* etichetta = nullptr;
        QLineEdit* c = CampoTotale(QString::fromLatin1(t), this, &etichetta);
        auto* colonnaTotale = new QVBoxLayout;
        colonnaTotale->addWidget(etichetta);
        colonnaTotale->addWidget(c);
        somme->addLayout(colonnaTotale);
        totali_.insert(c->accessibleName(), c);
    }
    somme->addStretch();

    auto* azioni = new QHBoxLayout;
    azioni->addWidget(nuovoPulsante(QStringLiteral("NUOVA REG.NE"), [this] { nuovaRegistrazione(); }));
    azioni->addWidget(nuovoPulsante(QStringLiteral("ELIMINA"), [this] { elimina(); }));
    azioni->addWidget(nuovoPulsante(QStringLiteral("STAMPA DETTAGLIO"), [this] { stampaDettaglio(); }));
    azioni->addWidget(nuovoPulsante(QStringLiteral("STAMPA"), [this] { stampa(); }));
    // SOLLECITO is placed right after EXCEL, so the row reads EXCEL, SOLLECITO, LEGALE.
    const std::pair<const char*, const char*> opzioni[] = {
        {"EXCEL", "Selezionando l'opzione la stampa verrà esportata in excel"},
        {"LEGALE", "Selezionando l'opzione la stampa conterrà il richiamo alle vie legali"},
    };
    for (const auto& [didascalia, suggerimento] : opzioni) {
        auto* o = new QCheckBox(QString::fromUtf8(didascalia), this);
        o->setObjectName(o->text());
        o->setAccessibleName(o->text());
        o->setToolTip(QString::fromUtf8(suggerimento));
        opzioni_.insert(o->text(), o);
        azioni->addWidget(o);
        if (o->text() == QLatin1String("EXCEL"))
            azioni->addWidget(nuovoPulsante(QStringLiteral("SOLLECITO"), [this] { sollecito(); }));
    }
    azioni->addWidget(nuovoPulsante(QStringLiteral("PARTITE APERTE"), [this] { partiteAperte(); }));
    azioni->addStretch();
    azioni->addWidget(nuovoPulsante(QStringLiteral("EXIT"), [this] { esci(); }));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(criteri);
    layout->addWidget(griglia_, 1);
    layout->addLayout(somme);
    layout->addLayout(azioni);
    resize(1180, 640);

    const QDate oggi = sessione().DataLavoro;
    // Dal is the first day of the working month and Al the working date: a working date on the
    // 15th gives the 1st to the 15th of that month.
    static_cast<QLineEdit*>(campi_.value(Dal))->setText(giorno(QDate(oggi.year(), oggi.month(), 1)));
    static_cast<QLineEdit*>(campi_.value(Al))->setText(giorno(oggi));
    // The opening search reaches whoever opens the screen, as the lists do.
    QList<VocePrimaNota> voci = CercaPrimaNota(filtri());
    // Totals are taken before the entries are moved into the model.
    mostraTotali(TotaliDi(voci));
    modello_->imposta(std::move(voci));
    // As in cerca, the last row becomes current.
    if (const int n = modello_->rowCount(); n > 0)
        griglia_->selectionModel()->setCurrentIndex(modello_->index(n - 1, 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    MettiFuoco(ditta_);
}

QLineEdit* REGPN::nuovoTesto()
{
    auto* c = new QLineEdit(this);
    // The whole text is selected on entry, so typing replaces it.
    SelezionaAllIngresso(c);
    return c;
}

QPushButton* REGPN::nuovoPulsante(const QString& didascalia, std::function<void()> azione)
{
    QPushButton* b = Pulsante(didascalia, this);
    connect(b, &QPushButton::clicked, this, std::move(azione));
    pulsanti_.insert(b->objectName(), b);
    return b;
}

QString REGPN::ditta() const
{
    // The typed text, so a name not in the list still filters.
    return ditta_->currentText().trimmed();
}

FiltriPrimaNota REGPN::filtri() const
{
    FiltriPrimaNota f;
    f.ditta = ditta();
    f.tipo = tipo_->currentText().trimmed();
    f.nrDoc = static_cast<QLineEdit*>(campi_.value(NrDoc))->text().trimmed();
    f.dal = DataDelCampo(static_cast<QLineEdit*>(campi_.value(Dal)));
    f.al = DataDelCampo(static_cast<QLineEdit*>(campi_.value(Al)));
    return f;
}

int REGPN::rigaCorrente() const
{
    const int r = griglia_->currentIndex().row();
    // -1 when there is no current row or it lies past the model.
    return r >= 0 && r < modello_->rowCount() ? r : -1;
}

void REGPN::cerca()
{
    const FiltriPrimaNota f = filtri();
    QList<VocePrimaNota> voci;
    // On failure the grid and totals keep the previous search.
    if (!EseguitoSuArchivio(QStringLiteral("LA RICERCA DELLE REGISTRAZIONI"), [&] { voci = CercaPrimaNota(f); }, true))
        return;
    mostraTotali(TotaliDi(voci));
    modello_->imposta(std::move(voci));
    // The last entry is the current one.
    const int n = modello_->rowCount();
    if (n > 0) {
        const QModelIndex ultima = modello_->index(n - 1, 0);
        griglia_->selectionModel()->setCurrentIndex(ultima, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        griglia_->scrollTo(ultima);
    }
}

void REGPN::mostraTotali(const TotaliPrimaNota& t)
{
    // The captions here must match those made in the constructor.
    const std::pair<const char*, Money> valori[] = {
        {"TOT. CREDITI", t.crediti},       {"TOT. DEBITI", t.debiti},    {"TOT. INCASSI", t.incassi},
        {"TOT. PAGAM.", t.pagamenti},      {"DA INCASSARE", t.daIncassare()}, {"DA PAGARE", t.daPagare()},
        {"SALDO", t.saldoRegistro()},
    };
    for (const auto& [didascalia, valore] : valori)
        totali_.value(QString::fromLatin1(didascalia))->setText(ImportoPrimaNota(valore));
}

void REGPN::ricerca()
{
    QString nome;
    // The current text is the search key; the lookup may choose without showing itself when one
    // customer matches.
    if (!EseguitoSuArchivio(QStringLiteral("LA RICERCA DEI CLIENTI"), [&] { nome = ScegliCliente(ditta_->currentText(), this); }))
        return;
    // What the window returns, nothing when it was cancelled, becomes the filter: no search yet.
    ditta_->setEditText(nome);
    MettiFuoco(ditta_);
}

void REGPN::nuovaRegistrazione()
{
    // PrimaN is built inside the archive call because its constructor reads lists and lets their
    // errors out; on failure no window opens.
    std::unique_ptr<PrimaN> scheda;
    if (!EseguitoSuArchivio(QStringLiteral("L'APERTURA DELLA PRIMA NOTA"),
                            [&] { scheda = std::make_unique<PrimaN>(ditta(), this); }))
        return;
    // The modal entry window is destroyed before the search, and the search then shows whatever it
    // saved.
    scheda->exec();
    scheda.reset();
    cerca();
}

void REGPN::elimina()
{
    const int r = rigaCorrente();
    if (r < 0)
        return;
    // A deleted entry cannot be had back: the register asks first, as the partner card does.
    if (ShowChoice(QStringLiteral("Elimino la registrazione ?"), QStringLiteral("SI"), QStringLiteral("NO")) != 1)
        return;
    // The ID is read before the row is removed.
    const qlonglong id = modello_->voci()[r].ID;
    if (!EseguitoSuArchivio(QStringLiteral("L'ELIMINAZIONE DELLA REGISTRAZIONE"), [&] { EliminaVocePrimaNota(id); }))
        return;
    // The totals stay those of the search until the next one.
    modello_->rimuovi(r);
    if (const int n = modello_->rowCount(); n > 0) {
        // Keeps the same position, or the new last row. For example, deleting row 4 of 5 leaves n
        // = 4, and min(4, 3) selects row 3.
        const QModelIndex indice = modello_->index(std::min(r, n - 1), 0);
        griglia_->selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        griglia_->scrollTo(indice);
    }
}

void REGPN::stampaDettaglio()
{
    const int r = rigaCorrente();
    // Entries without a valid date are skipped.
    if (r < 0 || !modello_->voci()[r].Data.isValid())
        return;
    dettaglio_(modello_->voci()[r]);
}

void REGPN::stampa()
{
    // An empty list prints nothing.
    if (modello_->rowCount() == 0)
        return;
    const bool foglio = opzioni_.value(QStringLiteral("EXCEL"))->isChecked();
    const FiltriPrimaNota f = filtri();
    FileScritto file;
    if (EseguitoSuArchivio(QStringLiteral("LA STAMPA DELLA PRIMA NOTA"), [&] {
            // With EXCEL ticked, the shown entries are exported. Otherwise they are printed with
            // the filter's date range.
            file = foglio ? EsportaPrimaNota(modello_->voci()) : StampaPrimaNota(modello_->voci(), f.dal, f.al);
        }, true))
        mostraEsito(file);
}

void REGPN::sollecito()
{
    const QString nome = ditta();
    // A reminder needs a partner in the filter.
    if (nome.isEmpty())
        return;
    const bool legale = opzioni_.value(QStringLiteral("LEGALE"))->isChecked();
    // The letter asks for the partner's own balance, whatever the register lists.
    std::optional<Money> dovuto;
    std::optional<DestinatarioSollecito> destinatario;
    if (!EseguitoSuArchivio(QStringLiteral("LA STAMPA DEL SOLLECITO"), [&] {
            dovuto = DovutoPerSollecito(nome);
            destinatario = CercaDestinatario(nome);
        }, true))
        return;
    // No amount due gives a message and no letter.
    if (!dovuto) {
        ShowChoice(QStringLiteral("LA DITTA ") + nome + QStringLiteral(" NON HA SOMME DA PAGARE: NESSUN SOLLECITO"));
        return;
    }
    FileScritto file;
    if (EseguitoSuArchivio(QStringLiteral("LA STAMPA DEL SOLLECITO"),
                           [&] { file = StampaSollecito(nome, destinatario, *dovuto, legale); }, true))
        mostraEsito(file);
}

void REGPN::partiteAperte()
{
    const FiltriPrimaNota f = filtri();
    FileScritto file;
    bool vuote = false;
    // Open items use only the Dal and Al dates, not the other filters. When there are none, no
    // file is written and nothing is shown.
    if (!EseguitoSuArchivio(QStringLiteral("LA STAMPA DELLE PARTITE APERTE"), [&] {
            const QList<PartitaAperta> partite = PartiteAperte(f.dal, f.al);
            vuote = partite.isEmpty();
            if (!vuote)
                file = StampaPartiteAperte(partite, f.dal, f.al);
        }, true))
        return;
    if (!vuote)
        mostraEsito(file);
}

void REGPN::esci()
{
    // The handed partner is dropped before closing.
    dittaConsegnata_.clear();
    close();
}
