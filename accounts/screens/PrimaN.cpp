/*
 * Implements the modal cash-journal entry window. Its fields sit in campi_, keyed by their caption
 * constants; testo() casts them back to line fields. Choosing a partner runs caricaScheda, which
 * loads that partner's entries into ModelloPrimaNota and fills the totals. salva builds a
 * RegistrazionePrimaNota from the fields, calls Registra, reloads the card and clears the form.
 * Entering the Importo field with a causale that has effetti reveals the EFFETTI frame, whose own
 * save calls RegistraEffetti. svuota empties the number, so a further save first needs NUOVA
 * REG.NE to read a new one.
 */
#include "accounts/screens/PrimaN.h"

#include "accounts/screens/REGPN.h"
#include "core/Sessione.h"
#include "ui/EseguitoSuArchivio.h"
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Each caption is at once the label text, the object and accessible name, and the key in campi_,
// so changing one changes all of them.
const QString Ditta = QStringLiteral("Ditta:");
const QString Tipo = QStringLiteral("Tipo Movimento:");
const QString NrDoc = QStringLiteral("Nr Documento:");
const QString DataDocumento = QStringLiteral("Data Documento:");
const QString Credito = QStringLiteral("Credito:");
const QString Debito = QStringLiteral("Debito:");
const QString Data = QStringLiteral("Data:");
const QString Importo = QStringLiteral("Importo:");
const QString Note = QStringLiteral("Note:");
const QString TipoEffetti = QStringLiteral("Tipo:");
const QString NumeroRate = QStringLiteral("Numero Rate:");
const QString Scadenza = QStringLiteral("Scadenza I^ Rata:");
const QString ImportoRata = QStringLiteral("Importo I^ Rata:");
const QString Intervallo = QStringLiteral("Intervallo GG:");

const QString MancanoDati = QStringLiteral("MANCANO DATI ESSENZIALI");

// An invalid date gives an empty string, so a missing date shows blank.
QString giorno(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Columns of the partner card. The third value true right-aligns the amount columns through
// ModelloPrimaNota::data.
QList<ColonnaPrimaNota> colonneScheda()
{
    const auto importo = [](Money m) { return m.toDisplay(2); };
    return {
        {QStringLiteral("Nr"), [](const VocePrimaNota& v) { return v.NrDoc; }},
        {QStringLiteral("Data"), [](const VocePrimaNota& v) { return giorno(v.DtDoc); }},
        {QStringLiteral("Tipo"), [](const VocePrimaNota& v) { return v.TipoIn; }},
        {QStringLiteral("Credito"), [importo](const VocePrimaNota& v) { return importo(v.Credito); }, true},
        {QStringLiteral("Debito"), [importo](const VocePrimaNota& v) { return importo(v.Debito); }, true},
        {QStringLiteral("Incasso"), [importo](const VocePrimaNota& v) { return importo(v.Entrate); }, true},
        {QStringLiteral("Pagamento"), [importo](const VocePrimaNota& v) { return importo(v.Uscite); }, true},
    };
}

// Runs an action whenever the widget receives the focus.
class AllIngresso : public QObject {
public:
    AllIngresso(QObject* padre, std::function<void()> azione) : QObject(padre), azione_(std::move(azione)) {}
    // The focus event is only observed: the base result is returned, so the widget still gets it.
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn)
            azione_();
        return QObject::eventFilter(oggetto, evento);
    }

private:
    std::function<void()> azione_;
};

// Enter goes on to the next field, as Tab does.
void avanti(QWidget* campo)
{
    // A synthetic Tab sent synchronously to the field, so the focus moves by the widget's own Tab
    // handling; the event can live on the stack.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(campo, &tab);
}

// A typed amount; nothing when the field is empty.
std::optional<Money> importoSeDigitato(const QLineEdit* campo)
{
    // Blank or whitespace-only text gives no value, which tells "not typed" apart from a typed
    // zero.
    if (campo->text().trimmed().isEmpty())
        return std::nullopt;
    return ImportoDigitato(campo);
}

} // namespace

PrimaN::PrimaN(const QString& ditta, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrimaN"));
    setWindowTitle(QStringLiteral("Prima Nota Cassa"));
    setAccessibleName(windowTitle());
    setModal(true);
    // Left only by "EXIT".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // A screen that cannot read its lists is not opened: whoever opens it tells the error.
    const QStringList ditte = NominativiClienti();
    causali_ = CausaliPrimaNota();
    // The number is read at construction and shown before any save.
    const qlonglong prossimo = ProssimoNrPrimaNota();

    numero_ = new QLineEdit(QString::number(prossimo), this);
    numero_->setObjectName(QStringLiteral("Nr. Registrazione"));
    numero_->setAccessibleName(QStringLiteral("Nr. Registrazione"));
    numero_->setReadOnly(true);
    numero_->setFocusPolicy(Qt::NoFocus);
    numero_->setMaximumWidth(100);

    auto* modulo = new QGridLayout;
    auto metti = [&](int riga, int colonna, const QString& etichetta, QWidget* campo, int larghezza = 1) {
        auto* l = new QLabel(etichetta, this);
        l->setBuddy(campo);
        modulo->addWidget(l, riga, colonna);
        modulo->addWidget(campo, riga, colonna + 1, 1, larghezza);
    };
    ditta_ = new QComboBox(this);
    ditta_->setObjectName(Ditta);
    ditta_->setAccessibleName(Ditta);
    ditta_->setEditable(true);
    // Typed names are not added to the list. The index is set to -1 before the text, so a passed
    // name shows even when it is not in the list.
    ditta_->setInsertPolicy(QComboBox::NoInsert);
    ditta_->addItems(ditte);
    ditta_->setCurrentIndex(-1);
    ditta_->setEditText(ditta.trimmed());
    SelezionaAllIngresso(ditta_);
    // Keys reach the combo box itself or its text, by where the focus was put.
    const auto invioSuDitta = [this] {
        caricaScheda();
        avanti(ditta_);
    };
    AllInvio(ditta_, invioSuDitta);
    AllInvio(ditta_->lineEdit(), invioSuDitta);
    // Picking from the list or leaving the text both reload the card.
    connect(ditta_, &QComboBox::activated, this, [this] { caricaScheda(); });
    connect(ditta_->lineEdit(), &QLineEdit::editingFinished, this, [this] { caricaScheda(); });
    campi_.insert(Ditta, ditta_);
    tipo_ = new QComboBox(this);
    tipo_->setObjectName(Tipo);
    tipo_->setAccessibleName(Tipo);
    // The empty first item stands for no causale: causale() subtracts 1 from the index.
    tipo_->addItem(QString());
    for (const CausalePrimaNota& c : causali_)
        tipo_->addItem(c.Descr, c.Tipo);
    AllInvio(tipo_, [this] { avanti(tipo_); });
    campi_.insert(Tipo, tipo_);

    metti(0, 0, Ditta, ditta_, 3);
    metti(1, 0, Tipo, tipo_, 3);
    metti(2, 0, NrDoc, nuovoCampo(NrDoc, this));
    metti(2, 2, DataDocumento, nuovoCampo(DataDocumento, this));
    metti(3, 0, Credito, nuovoCampo(Credito, this));
    metti(3, 2, Debito, nuovoCampo(Debito, this));
    metti(4, 0, Data, nuovoCampo(Data, this));
    metti(4, 2, Importo, nuovoCampo(Importo, this));
    note_ = new QPlainTextEdit(this);
    note_->setObjectName(Note);
    note_->setAccessibleName(Note);
    note_->setTabChangesFocus(true);
    note_->setMaximumHeight(70);
    // The note's column keeps 255 characters.
    connect(note_, &QPlainTextEdit::textChanged, this, [this] {
        // Re-setting the text emits textChanged again, but then the size is at most 255, so there
        // is no loop. For example, pasting 300 characters keeps the first 255, with the cursor at
        // the end.
        if (note_->toPlainText().size() > 255) {
            note_->setPlainText(note_->toPlainText().left(255));
            note_->moveCursor(QTextCursor::End);
        }
    });
    AllInvio(note_, [this] { avanti(note_); });
    campi_.insert(Note, note_);
    metti(5, 0, Note, note_, 3);
    for (const QString& e : {DataDocumento, Data})
        CampoData(testo(e));
    for (const QString& e : {Credito, Debito, Importo})
        CampoNumerico(testo(e));
    // The filter is parented to the Importo field, so it lives exactly as long as the field.
    testo(Importo)->installEventFilter(new AllIngresso(testo(Importo), [this] { entraInImporto(); }));

    // The instalments of a bill, shown when its amount is entered.
    effetti_ = new QGroupBox(QStringLiteral("EFFETTI"), this);
    effetti_->setObjectName(QStringLiteral("EFFETTI"));
    effetti_->setAccessibleName(QStringLiteral("EFFETTI"));
    auto* rate = new QGridLayout(effetti_);
    int posto = 0;
    for (const QString& e : {TipoEffetti, NumeroRate, Scadenza, ImportoRata, Intervallo}) {
        QLineEdit* c = nuovoCampo(e, effetti_);
        c->setAccessibleDescription(effetti_->title());
        auto* l = new QLabel(e, effetti_);
        l->setBuddy(c);
        rate->addWidget(l, posto, 0);
        rate->addWidget(c, posto++, 1);
    }
    // Rate counts take at most 3 digits and intervals at most 4.
    CampoCifre(testo(NumeroRate), false);
    testo(NumeroRate)->setMaxLength(3);
    CampoCifre(testo(Intervallo), false);
    testo(Intervallo)->setMaxLength(4);
    CampoData(testo(Scadenza));
    CampoNumerico(testo(ImportoRata));
    // textEdited comes only from typing, so a proposed instalment does not overwrite itself.
    connect(testo(NumeroRate), &QLineEdit::textEdited, this, [this] { proponiRata(); });
    salvaEffetti_ = Pulsante(QStringLiteral("SALVA"), effetti_);
    salvaEffetti_->setObjectName(QStringLiteral("SALVA EFFETTI"));
    salvaEffetti_->setAccessibleDescription(effetti_->title());
    connect(salvaEffetti_, &QPushButton::clicked, this, [this] { salvaRate(); });
    rate->addWidget(salvaEffetti_, posto, 1);
    // Stays hidden until entraInImporto shows it.
    effetti_->hide();

    auto* azioni = new QHBoxLayout;
    azioni->addWidget(nuovoPulsante(QStringLiteral("NUOVA REG.NE"), [this] { nuovaRegistrazione(); }));
    azioni->addWidget(nuovoPulsante(QStringLiteral("SALVA"), [this] { salva(); }));
    azioni->addWidget(nuovoPulsante(QStringLiteral("ELIMINA"), [this] { elimina(); }));
    azioni->addStretch();
    azioni->addWidget(nuovoPulsante(QStringLiteral("EXIT"), [this] { close(); }));

    modello_ = new ModelloPrimaNota(colonneScheda(), this);
    griglia_ = GrigliaElenco(modello_, this);
    griglia_->setObjectName(QStringLiteral("Griglia"));
    griglia_->setAccessibleName(QStringLiteral("Registrazioni della ditta"));
    connect(griglia_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { saldaDocumento(i.row()); });

    auto* somme = new QHBoxLayout;
    // The captions hold "€" and so are decoded as UTF-8. caricaScheda looks the fields up by the
    // same strings, so both lists must match.
    for (const char* t : {"TOT. CRED. €", "TOT. DEB. €", "TOT. INCASSI €", "TOT. PAGAM. €", "SALDO €"}) {
        QWidget* etichetta = nullptr;
        QLineEdit* c = CampoTotale(QString::fromUtf8(t), this, &etichetta);
        auto* colonna = new QVBoxLayout;
        colonna->addWidget(etichetta);
        colonna->addWidget(c);
        somme->addLayout(colonna);
        totali_.insert(c->accessibleName(), c);
    }

    auto* testa = new QHBoxLayout;
    testa->addWidget(numero_);
    testa->addStretch();
    auto* sinistra = new QVBoxLayout;
    sinistra->addLayout(testa);
    sinistra->addLayout(modulo);
    sinistra->addWidget(effetti_);
    sinistra->addStretch();
    auto* destra = new QVBoxLayout;
    destra->addWidget(griglia_, 1);
    destra->addLayout(somme);
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(sinistra, 2);
    corpo->addLayout(destra, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(corpo, 1);
    layout->addLayout(azioni);
    resize(1150, 560);

    // Both dates start at the session's working date.
    const QString oggi = giorno(sessione().DataLavoro);
    testo(DataDocumento)->setText(oggi);
    testo(Data)->setText(oggi);
    // Loads the card for the passed partner; an empty name reads nothing.
    caricaScheda();
    MettiFuoco(ditta_);
}

QLineEdit* PrimaN::nuovoCampo(const QString& etichetta, QWidget* padre)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(etichetta);
    c->setAccessibleName(etichetta);
    CampoDaModulo(c);
    // Registered under its caption; a second field with the same caption would replace the first
    // in the map.
    campi_.insert(etichetta, c);
    return c;
}

QPushButton* PrimaN::nuovoPulsante(const QString& didascalia, std::function<void()> azione)
{
    QPushButton* b = Pulsante(didascalia, this);
    connect(b, &QPushButton::clicked, this, std::move(azione));
    // Keyed by the object name that Pulsante gives the button.
    pulsanti_.insert(b->objectName(), b);
    return b;
}

QLineEdit* PrimaN::testo(const QString& etichetta) const
{
    // Null for captions of the combo boxes and the note, since those are not QLineEdit.
    return qobject_cast<QLineEdit*>(campi_.value(etichetta));
}

const QList<VocePrimaNota>& PrimaN::voci() const
{
    return modello_->voci();
}

CausalePrimaNota PrimaN::causale() const
{
    // Index 0 is the empty item and gives an empty CausalePrimaNota; index 3, for example, gives
    // causali_[2].
    const int i = tipo_->currentIndex() - 1;
    return i >= 0 && i < causali_.size() ? causali_[i] : CausalePrimaNota{};
}

RegistrazionePrimaNota PrimaN::registrazione() const
{
    RegistrazionePrimaNota r;
    // The editable combo's text, so a name not in the list is passed as typed.
    r.ditta = ditta_->currentText().trimmed();
    r.causale = causale();
    r.nrDoc = testo(NrDoc)->text().trimmed();
    r.dataDocumento = DataDelCampo(testo(DataDocumento));
    // Blank amounts stay unset rather than zero.
    r.credito = importoSeDigitato(testo(Credito));
    r.debito = importoSeDigitato(testo(Debito));
    r.data = DataDelCampo(testo(Data));
    r.importo = importoSeDigitato(testo(Importo));
    r.note = note_->toPlainText().trimmed();
    return r;
}

Effetti PrimaN::rate() const
{
    Effetti e;
    e.tipo = testo(TipoEffetti)->text().trimmed();
    // toInt gives 0 for blank or non-numeric text, as on the interval line below.
    e.numeroRate = testo(NumeroRate)->text().toInt();
    e.primaScadenza = DataDelCampo(testo(Scadenza));
    e.importoRata = importoSeDigitato(testo(ImportoRata));
    e.intervalloGiorni = testo(Intervallo)->text().toInt();
    return e;
}

void PrimaN::nuovaRegistrazione()
{
    qlonglong prossimo = 0;
    // The number changes only when the read succeeds; otherwise it keeps its value, even an empty
    // one after svuota, and salva keeps refusing.
    if (EseguitoSuArchivio(QStringLiteral("LA LETTURA DEL NUMERO DI REGISTRAZIONE"), [&] { prossimo = ProssimoNrPrimaNota(); }))
        numero_->setText(QString::number(prossimo));
}

void PrimaN::caricaScheda()
{
    // With no partner typed, the grid and totals keep what they showed.
    const QString nome = ditta_->currentText().trimmed();
    if (nome.isEmpty())
        return;
    QList<VocePrimaNota> voci;
    // On a failed read, the grid and totals keep what they showed.
    if (!EseguitoSuArchivio(QStringLiteral("LA LETTURA DELLE REGISTRAZIONI"), [&] { voci = SchedaPartner(nome); }))
        return;
    // Totals are taken before the entries are moved into the model.
    const TotaliPrimaNota t = TotaliDi(voci);
    const std::pair<const char*, Money> valori[] = {
        {"TOT. CRED. €", t.crediti}, {"TOT. DEB. €", t.debiti}, {"TOT. INCASSI €", t.incassi},
        {"TOT. PAGAM. €", t.pagamenti}, {"SALDO €", t.saldo()},
    };
    for (const auto& [didascalia, valore] : valori)
        totali_.value(QString::fromUtf8(didascalia))->setText(ImportoPrimaNota(valore));
    modello_->imposta(std::move(voci));
}

void PrimaN::saldaDocumento(int riga)
{
    if (riga < 0 || riga >= voci().size())
        return;
    // A collection or a payment is then registered against that document.
    const VocePrimaNota& v = voci()[riga];
    // The document's number, date and amounts are copied into the form, and the focus goes to the
    // causale, which is chosen next.
    testo(NrDoc)->setText(v.NrDoc);
    testo(DataDocumento)->setText(giorno(v.DtDoc));
    testo(Credito)->setText(v.Credito.toDisplay(2));
    testo(Debito)->setText(v.Debito.toDisplay(2));
    tipo_->setFocus();
}

void PrimaN::entraInImporto()
{
    // Acts only for a causale with effetti, and only while the frame is hidden, so focusing
    // Importo again does not reset the proposed due date.
    if (!causale().effetti() || effetti_->isVisible())
        return;
    effetti_->show();
    // The first due date is proposed from the working date.
    testo(Scadenza)->setText(giorno(PrimaScadenzaProposta(sessione().DataLavoro)));
    MettiFuoco(testo(TipoEffetti));
}

void PrimaN::proponiRata()
{
    // Proposes an instalment from the whole current form and the typed count, with non-numeric
    // text as 0. When RataProposta gives nothing, the field is left as it was.
    if (const auto rata = RataProposta(registrazione(), testo(NumeroRate)->text().toInt()))
        testo(ImportoRata)->setText(rata->toString(2));
}

void PrimaN::salva()
{
    // An empty number means svuota ran after a save: a new number must be taken with NUOVA REG.NE
    // first.
    if (numero_->text().trimmed().isEmpty()) {
        ShowChoice(QStringLiteral("PER INSERIRE UNA NUOVA REGISTRAZIONE PREMERE SUL TASTO DESIGNATO"));
        return;
    }
    const RegistrazionePrimaNota r = registrazione();
    // When the archive call fails, the function returns before the switch, so this initial value
    // is never shown then.
    EsitoRegistrazione esito = EsitoRegistrazione::MancanoDati;
    QString errore;
    if (!EseguitoSuArchivio(QStringLiteral("LA REGISTRAZIONE"), [&] { esito = Registra(r, nullptr, &errore); }))
        return;
    switch (esito) {
    case EsitoRegistrazione::Registrata: break;
    case EsitoRegistrazione::MancanoDati: ShowChoice(MancanoDati); return;
    case EsitoRegistrazione::NonValida: ShowChoice(errore); return;
    }
    // The card is reloaded for the same partner; svuota then clears the entry fields but keeps the
    // partner.
    caricaScheda();
    svuota();
}

void PrimaN::salvaRate()
{
    const RegistrazionePrimaNota r = registrazione();
    const Effetti e = rate();
    MancaPerEffetti manca = MancaPerEffetti::Niente;
    QString errore;
    if (!EseguitoSuArchivio(QStringLiteral("LA REGISTRAZIONE DEGLI EFFETTI"),
                            [&] { manca = RegistraEffetti(r, e, nullptr, &errore); }, true))
        return;
    // A rejected instalment plan shows Registra's own message and leaves the frame as typed.
    if (manca == MancaPerEffetti::NonValida) {
        ShowChoice(errore);
        return;
    }
    // Missing data moves the focus to the matching field. "Tipo" here is the frame's own line
    // field, not the causale combo. A kind with no entry in the table only shows the message.
    if (manca != MancaPerEffetti::Niente) {
        ShowChoice(MancanoDati);
        const std::pair<MancaPerEffetti, QString> campi[] = {
            {MancaPerEffetti::Ditta, Ditta},        {MancaPerEffetti::NrDoc, NrDoc},
            {MancaPerEffetti::Credito, Credito},    {MancaPerEffetti::Tipo, TipoEffetti},
            {MancaPerEffetti::NumeroRate, NumeroRate}, {MancaPerEffetti::Intervallo, Intervallo},
            {MancaPerEffetti::ImportoRata, ImportoRata},
        };
        for (const auto& [quale, etichetta] : campi)
            if (quale == manca)
                MettiFuoco(campi_.value(etichetta));
        return;
    }
    // The frame is hidden and cleared so that the next time Importo gets the focus, entraInImporto
    // can show it afresh.
    caricaScheda();
    effetti_->hide();
    for (const QString& e : {TipoEffetti, NumeroRate, Scadenza, ImportoRata, Intervallo})
        testo(e)->clear();
    svuota();
}

void PrimaN::elimina()
{
    // Works on the grid's current row; an invalid row does nothing.
    const int r = griglia_->currentIndex().row();
    if (r < 0 || r >= voci().size())
        return;
    // A deleted entry cannot be had back: asked first, as the register does.
    if (ShowChoice(QStringLiteral("Elimino la registrazione ?"), QStringLiteral("SI"), QStringLiteral("NO")) != 1)
        return;
    // The ID is read before the delete; the card is reloaded only when the delete succeeds.
    const qlonglong id = voci()[r].ID;
    if (EseguitoSuArchivio(QStringLiteral("L'ELIMINAZIONE DELLA REGISTRAZIONE"), [&] { EliminaVocePrimaNota(id); }))
        caricaScheda();
}

void PrimaN::svuota()
{
    // The number is cleared so that salva refuses until a new one is read. The partner is kept and
    // the causale goes back to the empty item.
    numero_->clear();
    for (const QString& e : {NrDoc, Credito, Debito, Importo})
        testo(e)->clear();
    tipo_->setCurrentIndex(0);
    note_->clear();
    const QString oggi = giorno(sessione().DataLavoro);
    testo(DataDocumento)->setText(oggi);
    testo(Data)->setText(oggi);
    MettiFuoco(ditta_);
}
