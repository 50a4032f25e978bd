/*
 * Lists the sales-side movements of this store in a grid and prints them. The criteria row has
 * four text fields, an editable operator list and FILTRA. Enter in any of them, FILTRA, the first
 * show and a double-click all run filtra(). filtra() builds a CriteriMovimenti, runs
 * CercaMovimenti through EseguitoSuArchivio and replaces the model's rows only when the read
 * succeeds. campi_ maps each caption to its widget and pulsanti_ maps each button's object name to
 * the button, so the public lookups and the rules reach the same widgets.
 */
#include "stock/screens/FrmMov.h"

#include "core/Sessione.h"
#include "stock/CercaMovimenti.h"
#include "stock/ElenchiMovimenti.h"
#include "stock/StampaMovimenti.h"
#include "ui/EseguitoSuArchivio.h"
#include "ui/GrigliaMovimenti.h"
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

namespace {

// Each caption is also the widget's object name and its key in campi_, so campo() takes these
// exact strings.
const QString Codice = QStringLiteral("CODICE ARTICOLO :");
const QString Barcode = QStringLiteral("CODICE A BARRE:");
const QString Numero = QStringLiteral("NR OPERAZ:");
const QString Data = QStringLiteral("DATA:");
const QString Operatore = QStringLiteral("OPERATORE:");

// Always two decimals, whatever decimals the session uses for the article screens.
QString importo(Money m)
{
    return m.toDisplay(2);
}

// Header, cell text from the movement and, on the numeric columns and CODBAR, a third value set to
// true. CODBAR pads to six digits: 42 gives "000042", 1234567 stays "1234567" and 0 gives an empty
// cell.
QList<ColonnaMovimenti> colonneCassa()
{
    return {
        {QStringLiteral("ID"), [](const Movimento& m) { return m.NR; }},
        {QStringLiteral("DATA"), [](const Movimento& m) { return m.Data.toString(QStringLiteral("dd/MM/yyyy")); }},
        {QStringLiteral("ORARIO"), [](const Movimento& m) { return m.orario; }},
        {QStringLiteral("OPER"), [](const Movimento& m) { return m.Oper; }},
        {QStringLiteral("TIPO"), [](const Movimento& m) { return m.Tipo; }},
        {QStringLiteral("CODICE"), [](const Movimento& m) { return m.CodArt; }},
        {QStringLiteral("DESCRIZIONE"), [](const Movimento& m) { return m.Desc; }},
        // The clerk reads the short barcodes of the labels with their leading zeros.
        {QStringLiteral("CODBAR"),
         [](const Movimento& m) { return m.CodBarre == 0 ? QString() : QStringLiteral("%1").arg(m.CodBarre, 6, 10, QChar(u'0')); },
         true},
        {QStringLiteral("TGL"), [](const Movimento& m) { return m.Tgl; }},
        {QStringLiteral("CLR"), [](const Movimento& m) { return m.Clr; }},
        {QStringLiteral("QTA"), [](const Movimento& m) { return QString::number(m.Qta); }, true},
        {QStringLiteral("PREZZO"), [](const Movimento& m) { return importo(m.Prezzo); }, true},
        {QStringLiteral("SCON"), [](const Movimento& m) { return importo(m.Sconto); }, true},
        {QStringLiteral("TOTALE"), [](const Movimento& m) { return importo(m.Totale); }, true},
        {QStringLiteral("CONTANTI"), [](const Movimento& m) { return importo(m.Contanti); }, true},
        {QStringLiteral("ACCONTO"), [](const Movimento& m) { return importo(m.Acconto); }, true},
        {QStringLiteral("ABBUONO"), [](const Movimento& m) { return importo(m.Abbuono); }, true},
        {QStringLiteral("SOSPESO"), [](const Movimento& m) { return importo(m.Sospeso); }, true},
        {QStringLiteral("STAG"), [](const Movimento& m) { return m.Stag; }},
        {QStringLiteral("PV"), [](const Movimento& m) { return m.PuntoV; }},
        {QStringLiteral("PVO"), [](const Movimento& m) { return m.OrigPV; }},
        {QStringLiteral("CLIENTE"), [](const Movimento& m) { return m.Cliente; }},
    };
}

} // namespace

FrmMov::FrmMov(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmMov"));
    setWindowTitle(QStringLiteral("MOVIMENTI"));
    setAccessibleName(windowTitle());

    // A screen that cannot read the operators is not opened: whoever opens it tells the error.
    const QStringList operatori = NomiOperatori();

    auto* criteri = new QGridLayout;
    int colonna = 0;
    // Caption in row 0 and field in row 1 of the same column, then the next column. After five
    // criteria FILTRA lands in column 5, under no caption.
    auto metti = [&](const QString& etichetta, QWidget* campo) {
        auto* l = new QLabel(etichetta, this);
        l->setBuddy(campo);
        campo->setAccessibleName(etichetta);
        criteri->addWidget(l, 0, colonna);
        criteri->addWidget(campo, 1, colonna);
        ++colonna;
    };
    metti(Codice, nuovoTesto(Codice));
    metti(Barcode, nuovoTesto(Barcode));
    // The static_cast holds because nuovoTesto stored a QLineEdit under this key one line above.
    CampoCifre(static_cast<QLineEdit*>(campi_.value(Barcode)), false);
    metti(Numero, nuovoTesto(Numero));
    metti(Data, nuovoTesto(Data));
    CampoData(static_cast<QLineEdit*>(campi_.value(Data)));
    operatore_ = new QComboBox(this);
    operatore_->setObjectName(Operatore);
    operatore_->setEditable(true);
    operatore_->setInsertPolicy(QComboBox::NoInsert);
    operatore_->addItems(operatori);
    // No operator is selected at first, so the first search is not narrowed to one operator.
    operatore_->setCurrentIndex(-1);
    operatore_->setCurrentText(QString());
    operatore_->setMinimumWidth(160);
    SelezionaAllIngresso(operatore_);
    campi_.insert(Operatore, operatore_);
    metti(Operatore, operatore_);
    // Picking an entry from the drop-down only updates the title. Enter is what also searches.
    connect(operatore_, &QComboBox::activated, this, [this] { scegliOperatore(); });
    // setOperCorrente runs first so the title matches the operator being searched for. The text is
    // reselected afterwards, so the next typing replaces it.
    auto confermaOperatore = [this] {
        scegliOperatore();
        filtra();
        if (operatore_->hasFocus() || operatore_->lineEdit()->hasFocus())
            operatore_->lineEdit()->selectAll();
    };
    // Installed on both the combo and its inner line edit, so Enter is caught whichever of the two
    // holds focus.
    AllInvio(operatore_, confermaOperatore);
    AllInvio(operatore_->lineEdit(), confermaOperatore);
    QPushButton* filtraB = nuovoPulsante(QStringLiteral("FILTRA"), [this] { filtra(); });
    filtraB->setMinimumHeight(36);
    criteri->addWidget(filtraB, 1, colonna);
    // Only the barcode column takes extra width.
    criteri->setColumnStretch(1, 1);

    modello_ = new ModelloMovimenti(colonneCassa(), this);
    griglia_ = GrigliaMovimenti(modello_, this);
    griglia_->setObjectName(QStringLiteral("Griglia"));
    griglia_->setAccessibleName(QStringLiteral("Movimenti"));
    connect(griglia_, &QTableView::doubleClicked, this, &FrmMov::operazioneDellaRiga);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(nuovoPulsante(QStringLiteral("&STAMPA"), [this] { stampa(); }));
    pulsanti->addWidget(nuovoPulsante(QStringLiteral("&F I N E [F3]"), [this] { close(); }));
    // F3 closes the screen, like the FINE button.
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(criteri);
    layout->addWidget(griglia_, 1);
    layout->addLayout(pulsanti);

    // The working day fills the date field before the first show, so the first filtra lists that
    // day's movements.
    static_cast<QLineEdit*>(campi_.value(Data))->setText(sessione().DataLavoro.toString(QStringLiteral("dd/MM/yyyy")));
    // The window takes 90% of the available screen: 1920×1040 available gives 1728×936.
    if (QScreen* schermo = screen())
        resize(schermo->availableGeometry().size() * 0.9);
}

QLineEdit* FrmMov::nuovoTesto(const QString& etichetta)
{
    auto* c = new QLineEdit(this);
    c->setObjectName(etichetta);
    SelezionaAllIngresso(c);
    AllInvio(c, [this, c] {
        filtra();
        RiselezionaSeAttivo(c);
    });
    campi_.insert(etichetta, c);
    return c;
}

QPushButton* FrmMov::nuovoPulsante(const QString& didascalia, std::function<void()> azione)
{
    QPushButton* b = Pulsante(didascalia, this);
    // pulsante() looks buttons up by their caption with '&' removed, so this key has to equal that
    // form: "&STAMPA" is found as "STAMPA".
    connect(b, &QPushButton::clicked, this, std::move(azione));
    pulsanti_.insert(b->objectName(), b);
    return b;
}

QPushButton* FrmMov::pulsante(const QString& didascalia) const
{
    // Every '&' is removed, including doubled ones.
    return pulsanti_.value(QString(didascalia).remove(u'&'));
}

const QList<Movimento>& FrmMov::righe() const
{
    return modello_->righe();
}

QString FrmMov::operCorrente() const
{
    // The operator's text, whether it was picked from the list or typed.
    return operatore_->currentText().trimmed();
}

void FrmMov::setOperCorrente(const QString& operatore)
{
    const QString nome = operatore.trimmed();
    // An exact match selects the list entry. Any other name is kept as typed text. An empty name
    // gives the plain "MOVIMENTI" title.
    const int i = operatore_->findText(nome);
    if (i >= 0)
        operatore_->setCurrentIndex(i);
    else
        operatore_->setCurrentText(nome);
    setWindowTitle(nome.isEmpty() ? QStringLiteral("MOVIMENTI") : QStringLiteral("MOVIMENTI DI CASSA OPERATORE: ") + nome);
    setAccessibleName(windowTitle());
}

void FrmMov::scegliOperatore()
{
    setOperCorrente(operatore_->currentText());
}

void FrmMov::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // std::exchange returns the old flag, so only the first show searches and focuses the code
    // field. Later shows keep the list as it was left.
    if (std::exchange(aperta_, true))
        return;
    filtra();
    MettiFuoco(campi_.value(Codice));
}

void FrmMov::filtra()
{
    // Only for the four text captions: the Operatore key holds the combo.
    auto testo = [this](const QString& etichetta) { return static_cast<QLineEdit*>(campi_.value(etichetta))->text().trimmed(); };
    CriteriMovimenti c;
    c.codice = testo(Codice);
    c.barcode = testo(Barcode);
    c.numero = testo(Numero);
    c.operatore = operCorrente();
    // One date serves as both ends, so a search covers a single day. An empty or invalid date
    // counts as no criterion in the check below.
    c.dal = c.al = DataDelCampo(static_cast<QLineEdit*>(campi_.value(Data)));
    // With everything empty the message appears and the grid keeps its previous rows.
    if (c.codice.isEmpty() && c.barcode.isEmpty() && c.numero.isEmpty() && c.operatore.isEmpty() && !c.dal.isValid()) {
        ShowChoice(QStringLiteral("INDICARE ALMENO UN CAMPO DI RICERCA"));
        return;
    }
    // The till's side of this store: never purchases, transfers or the stock taken at the start.
    c.tipo = TipoNonAcquisti;
    c.negozio = sessione().SiglaPV;
    QList<Movimento> trovati;
    // On a failed read the grid keeps what it showed before.
    if (!EseguitoSuArchivio(QStringLiteral("LA RICERCA DEI MOVIMENTI"), [&] { trovati = CercaMovimenti(c); }, true))
        return;
    modello_->imposta(std::move(trovati));
}

void FrmMov::operazioneDellaRiga(const QModelIndex& indice)
{
    // Ignores an index outside the model's current rows.
    if (!indice.isValid() || indice.row() >= modello_->rowCount())
        return;
    // The whole operation, whatever day its rows were written.
    static_cast<QLineEdit*>(campi_.value(Numero))->setText(modello_->righe()[indice.row()].NR);
    // The date is cleared so that the operation number is the only date-free criterion, together
    // with whatever else is still typed.
    static_cast<QLineEdit*>(campi_.value(Data))->clear();
    filtra();
}

void FrmMov::stampa()
{
    // With an empty list nothing is printed and no message is shown.
    if (modello_->rowCount() == 0)
        return;
    FileScritto file;
    // Reports the file error only when the archive work ran but the file was not written.
    if (EseguitoSuArchivio(QStringLiteral("LA STAMPA DEI MOVIMENTI"), [&] { file = StampaMovimentiCassa(modello_->righe()); }, true)
        && !file.scritto())
        ShowChoice(QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE: ") + file.errore);
}
