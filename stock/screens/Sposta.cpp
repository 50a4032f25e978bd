/*
 * Moves an article's stock between two warehouses and lists the moves already made. The
 * SPOSTAMENTO tab takes origin, destination, operator, document and date, then a search.
 * mostraArticolo reads the article and its variants, fills the detail labels and the stock grid,
 * and builds griglia_ for the two chosen warehouses. The origin grid shows griglia_'s origin
 * quantities with totals and reacts to clicks on its TOT column; each change typed in the
 * destination grid goes into griglia_ and redraws both grids. codice_ and griglia_ describe the
 * loaded article together: svuota clears both, and while codice_ is empty the grid handlers ignore
 * input. The ARCHIVIO SPOSTAMENTI tab filters the saved moves and exports one day of them.
 */
#include "stock/screens/Sposta.h"

#include "core/Sessione.h"
#include "core/Testo.h"
#include "db/Database.h"
#include "ui/GrigliaGiacenze.h"
#include "uscita/Foglio.h"
#include "stock/Magazzini.h"
#include "stock/TrovaArticolo.h"
#include "stock/TabellaGiacenze.h"
#include "ui/screens/FiltroAnag.h"
#include "ui/Apertura.h"
#include "stock/screens/Movime.h"
#include "ui/EseguitoSuArchivio.h"
#include "ui/Controlli.h"
#include "core/Limiti.h"
#include "ui/DelegatoNumerico.h"
#include "ui/Dialoghi.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString StessoMagazzino = QStringLiteral("ATTENZIONE: MAGAZZINO DESTINAZIONE CORRISPONDE AL MAGAZZINO ORIGINE");
const QString MancanoMagazzini = QStringLiteral("ATTENZIONE: MANCA IL DATO DEI MAGAZZINI DI ORIGINE E/O DESTINAZIONE");
const QString MagazziniNonSelezionati = QStringLiteral("ATTENZIONE: MAGAZZINI NON SELEZIONATI");
const QString IndicareArticolo = QStringLiteral("E' NECESSARIO INDICARE UN ARTICOLO DA SPOSTARE");
const QString NonTrovato = QStringLiteral("ARTICOLO NON TROVATO: LO VUOI INSERIRE");
const QString NonSalvato = QStringLiteral("NON HAI SALVATO GLI SPOSTAMENTI EFFETTUATI");
const QString Nota = QStringLiteral("CLICCA SULLA CELLA \"TOT\" DELLA RIGA PER SPOSTARE TUTTE LE GIACENZE DEL COLORE");
const QString Tot = QStringLiteral("TOT");
const QString TagliaSenzaNome =
    QStringLiteral("UNA COLONNA SENZA TAGLIA NELLA TABELLA TAGLIE NON SI PUO' SPOSTARE: NIENTE E' STATO SALVATO");
// The origin grid keeps at least this many rows: max(5, colours + 1). Two colours give five rows
// (two colours, the TOT row, two blank), and six colours give seven.
constexpr int RigheMinime = 5;

// The box laid over a destination cell: what is typed replaces the quantity, Enter takes it
// and moves down to the next colour.
class DelegatoDestinazione : public DelegatoNumerico {
public:
    // Whole quantities only, up to QuantitaMassima.
    explicit DelegatoDestinazione(QTableWidget* griglia) : DelegatoNumerico(0, griglia, QuantitaMassima), griglia_(griglia) {}

    void setEditorData(QWidget* editor, const QModelIndex& indice) const override
    {
        DelegatoNumerico::setEditorData(editor, indice);
        // The current quantity is selected, so typing replaces it.
        static_cast<QLineEdit*>(editor)->selectAll();
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        auto* campo = qobject_cast<QLineEdit*>(oggetto);
        // Anything but a key press in the editor goes to the base filter.
        if (!campo || evento->type() != QEvent::KeyPress)
            return DelegatoNumerico::eventFilter(oggetto, evento);
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        // Only Enter over a text that NumeroDaCella accepts is taken here. Other keys, and Enter
        // on a value it refuses, get the base handling.
        if ((tasto != Qt::Key_Return && tasto != Qt::Key_Enter) || !NumeroDaCella(campo->text(), 0, QuantitaMassima))
            return DelegatoNumerico::eventFilter(oggetto, evento);
        // The cell is noted before the editor closes, so the next row can be found from it.
        const QModelIndex attuale = griglia_->currentIndex();
        // Commit first: the value reaches the item, and cellChanged updates griglia_ before the
        // editor goes.
        emit commitData(campo);
        emit closeEditor(campo, QAbstractItemDelegate::NoHint);
        // Down one colour, clamped to the last row: on the last colour, Enter reopens the same
        // cell.
        griglia_->setCurrentCell(std::min(attuale.row() + 1, griglia_->rowCount() - 1), attuale.column());
        griglia_->edit(griglia_->currentIndex());
        // The key is consumed, so the base filter does not commit and close a second time.
        return true;
    }

private:
    QTableWidget* griglia_;
};

QTableWidgetItem* cellaFissa(const QString& testo)
{
    auto* item = new QTableWidgetItem(testo);
    // No ItemIsEditable: the cell can be selected but never typed in.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QString quantitaMostrata(int q)
{
    // A zero quantity is shown as an empty cell.
    return q == 0 ? QString() : QString::number(q);
}

QTableWidget* nuovaGriglia(const QString& nome, QWidget* padre)
{
    auto* g = new QTableWidget(padre);
    g->setObjectName(nome);
    g->setAccessibleName(nome);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setDefaultSectionSize(44);
    // Tab leaves the grid instead of walking its cells.
    g->setTabKeyNavigation(false);
    return g;
}

} // namespace

Sposta::Sposta(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Sposta"));
    setWindowTitle(QStringLiteral("Gestione Spostamenti di Magazzino"));
    setAccessibleName(windowTitle());
    // A code the search cannot find can be created: cerca calls this with the typed text, then
    // searches again.
    nuovoArticolo_ = [this](const QString& codice) { ApriFinestra(Finestra::SchedaArticolo, this, codice); };
    sceltaArticolo_ = ScegliConFiltroAnag(this);

    auto* principale = new QVBoxLayout(this);
    schede_ = new QTabWidget(this);
    schede_->setAccessibleName(QStringLiteral("Schede"));
    schede_->addTab(schedaSpostamento(), QStringLiteral("SPOSTAMENTO"));
    schede_->addTab(schedaGiornale(), QStringLiteral("ARCHIVIO SPOSTAMENTI"));
    principale->addWidget(schede_);
    // F3 closes through reject, so unsaved moves are still asked about.
    connect(new QShortcut(Qt::Key_F3, this), &QShortcut::activated, this, &Sposta::reject);

    // A screen that cannot read its lists is not opened: whoever opens it tells the error.
    apri();
    // The clerk starts from the store the goods leave, not from the tab bar.
    magOrigine_->setFocus();
}

void Sposta::etichetta(const QString& testo, QWidget* campo, QGridLayout* g, int riga, int colonna)
{
    // Each field is filed in campi_ under its caption and named after it. The label goes in the
    // given column and the field in the next one.
    auto* l = new QLabel(testo, campo->parentWidget());
    l->setBuddy(campo);
    campo->setAccessibleName(testo);
    campi_.insert(testo, campo);
    g->addWidget(l, riga, colonna);
    g->addWidget(campo, riga, colonna + 1);
}

QComboBox* Sposta::nuovaLista(const QString& etichetta, bool modificabile, QWidget* padre)
{
    auto* l = new QComboBox(padre);
    l->setEditable(modificabile);
    if (modificabile) {
        // Typed text is never added to the list as a new item.
        l->setInsertPolicy(QComboBox::NoInsert);
        SelezionaAllIngresso(l);
    }
    l->setAccessibleName(etichetta);
    return l;
}

QPushButton* Sposta::nuovoPulsante(const QString& didascalia, QWidget* padre, std::function<void()> azione)
{
    QPushButton* b = Pulsante(didascalia, padre);
    connect(b, &QPushButton::clicked, this, std::move(azione));
    // Filed by object name, where pulsante() later finds it.
    pulsanti_.insert(b->objectName(), b);
    return b;
}

QWidget* Sposta::schedaSpostamento()
{
    auto* scheda = new QWidget(this);
    auto* v = new QVBoxLayout(scheda);
    auto* alto = new QHBoxLayout;
    auto* testata = new QWidget(scheda);
    auto* g = new QGridLayout(testata);
    magOrigine_ = nuovaLista(QStringLiteral("Origine:"), false, testata);
    etichetta(QStringLiteral("Origine:"), magOrigine_, g, 0, 0);
    magDestinazione_ = nuovaLista(QStringLiteral("Destinazione:"), false, testata);
    etichetta(QStringLiteral("Destinazione:"), magDestinazione_, g, 0, 2);
    // Watched for losing the focus, to catch a destination equal to the origin (see eventFilter).
    magDestinazione_->installEventFilter(this);
    for (QComboBox* l : {magOrigine_, magDestinazione_})
        AllInvio(l, [this] { focusNextChild(); });
    operatore_ = nuovaLista(QStringLiteral("Operatore:"), true, testata);
    etichetta(QStringLiteral("Operatore:"), operatore_, g, 1, 0);
    // Both the combo and its text editor, so Enter confirms whichever one has the key.
    for (QWidget* w : {static_cast<QWidget*>(operatore_), static_cast<QWidget*>(operatore_->lineEdit())})
        AllInvio(w, [this] { confermaOperatore(); });
    documento_ = new QLineEdit(testata);
    CampoDaModulo(documento_);
    etichetta(QStringLiteral("Nr. Documento:"), documento_, g, 1, 2);
    data_ = new QDateEdit(testata);
    data_->setCalendarPopup(true);
    data_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    AllInvio(data_, [this] { focusNextChild(); });
    etichetta(QStringLiteral("Data Docum.:"), data_, g, 2, 0);
    ricerca_ = new QLineEdit(testata);
    SelezionaAllIngresso(ricerca_);
    AllInvio(ricerca_, [this] { cerca(ricerca_->text()); });
    etichetta(QStringLiteral("R I C E R C A :"), ricerca_, g, 2, 2);
    alto->addWidget(testata, 1);
    alto->addWidget(zonaDettaglio(scheda));
    v->addLayout(alto);

    origine_ = nuovaGriglia(QStringLiteral("GRIGLIA ORIGINE"), scheda);
    origine_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Clicks and keyboard activation reach the same handler, which acts only on the TOT column.
    connect(origine_, &QTableWidget::cellClicked, this, &Sposta::cellaOrigine);
    connect(origine_, &QTableWidget::cellActivated, this, &Sposta::cellaOrigine);
    v->addWidget(origine_, 1);
    auto* nota = new QLabel(Nota, scheda);
    nota->setWordWrap(true);
    v->addWidget(nota);
    destinazione_ = nuovaGriglia(QStringLiteral("GRIGLIA DESTINAZIONE"), scheda);
    destinazione_->setItemDelegate(new DelegatoDestinazione(destinazione_));
    destinazione_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                   QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // Every change of a destination cell, typed or committed by the delegate, goes into griglia_.
    // The code that fills the grid blocks these signals.
    connect(destinazione_, &QTableWidget::cellChanged, this, &Sposta::cellaDestinazione);
    v->addWidget(destinazione_, 1);
    giacenze_ = new GrigliaGiacenze(scheda);
    giacenze_->setAccessibleName(QStringLiteral("GIACENZE"));
    v->addWidget(giacenze_, 1);

    auto* pulsanti = new QHBoxLayout;
    posizioneArrivi_ = new QLabel(scheda);
    posizioneArrivi_->setAccessibleName(QStringLiteral("Posizione arrivi"));
    pulsanti->addWidget(posizioneArrivi_);
    pulsanti->addWidget(nuovoPulsante(QStringLiteral("<<"), scheda, [this] { muoviArrivi(false); }));
    pulsanti->addWidget(nuovoPulsante(QStringLiteral(">>"), scheda, [this] { muoviArrivi(true); }));
    // The arrivals position and its arrows stay hidden until caricoArrivi loads a document.
    for (QWidget* w : {static_cast<QWidget*>(posizioneArrivi_), static_cast<QWidget*>(pulsante("<<")),
                       static_cast<QWidget*>(pulsante(">>"))})
        w->hide();
    pulsanti->addStretch();
    pulsanti->addWidget(nuovoPulsante(QStringLiteral("MOVIMENTI"), scheda, [this] { movimenti(); }));
    pulsanti->addWidget(nuovoPulsante(QStringLiteral("CARICO ARRIVI DA ORDINE"), scheda, [this] { caricoArrivi(); }));
    pulsanti->addWidget(nuovoPulsante(QStringLiteral("SALVA"), scheda, [this] { salva(); }));
    pulsanti->addWidget(nuovoPulsante(QStringLiteral("EXIT"), scheda, [this] { reject(); }));
    v->addLayout(pulsanti);
    return scheda;
}

QWidget* Sposta::zonaDettaglio(QWidget* padre)
{
    auto* zona = new QWidget(padre);
    auto* g = new QGridLayout(zona);
    g->addWidget(new QLabel(QStringLiteral("Dettaglio Articolo: "), zona), 0, 0, 1, 2);
    const QStringList voci = {QStringLiteral("Descrizione:"), QStringLiteral("Codice a Barre:"), QStringLiteral("Codice Altern.:"),
                              QStringLiteral("Tabella Taglie:"), QStringLiteral("Prezzo Listino:"), QStringLiteral("Stagione:"),
                              QStringLiteral("Marca:"), QStringLiteral("Categoria:"), QStringLiteral("Scorta min:"),
                              QStringLiteral("Giacenza:"), QStringLiteral("Giacenza Iniziale:"), QStringLiteral("Acquisti:"),
                              QStringLiteral("Vendite:")};
    int riga = 1;
    // Each value label is kept in dettagli_ under its caption. mostraArticolo fills them by the
    // same captions, so a caption changed in only one place leaves its label empty.
    for (const QString& voce : voci) {
        auto* valore = new QLabel(zona);
        valore->setAccessibleName(voce);
        auto* l = new QLabel(voce, zona);
        l->setBuddy(valore);
        g->addWidget(l, riga, 0);
        g->addWidget(valore, riga++, 1);
        dettagli_.insert(voce, valore);
    }
    return zona;
}

QWidget* Sposta::schedaGiornale()
{
    auto* scheda = new QWidget(this);
    auto* v = new QVBoxLayout(scheda);
    auto* filtri = new QWidget(scheda);
    auto* g = new QGridLayout(filtri);
    filtroCodice_ = new QLineEdit(filtri);
    etichetta(QStringLiteral("CODICE ARTICOLO :"), filtroCodice_, g, 0, 0);
    filtroTaglia_ = new QLineEdit(filtri);
    etichetta(QStringLiteral("TAGLIA:"), filtroTaglia_, g, 0, 2);
    filtroColore_ = new QLineEdit(filtri);
    etichetta(QStringLiteral("COLORE:"), filtroColore_, g, 0, 4);
    for (QLineEdit* c : {filtroCodice_, filtroTaglia_, filtroColore_}) {
        SelezionaAllIngresso(c);
        AllInvio(c, [this] { filtra(); });
    }
    g->addWidget(nuovoPulsante(QStringLiteral("FILTRA"), filtri, [this] { filtra(); }), 0, 6);
    v->addWidget(filtri);

    giornale_ = nuovaGriglia(QStringLiteral("SPOSTAMENTI"), scheda);
    giornale_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    giornale_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Twelve columns, one for each cell filtra writes per row.
    giornale_->setColumnCount(12);
    giornale_->setHorizontalHeaderLabels({"NR", "DATA", "ORA", "CODICE", "COD. BARRE", "DESCRIZIONE", "COLORE", "TAGLIA", "QTA",
                                          "ORIGINE", "DESTINAZIONE", "OPERATORE"});
    giornale_->horizontalHeader()->setDefaultSectionSize(90);
    v->addWidget(giornale_, 1);

    auto* piede = new QHBoxLayout;
    auto* totale = new QLabel(QStringLiteral("TOTALE QTA:"), scheda);
    totaleGiornale_ = new QLabel(scheda);
    totaleGiornale_->setAccessibleName(QStringLiteral("TOTALE QTA:"));
    totale->setBuddy(totaleGiornale_);
    piede->addWidget(totale);
    piede->addWidget(totaleGiornale_);
    piede->addStretch();
    auto* giorno = new QLabel(QStringLiteral("DATA:"), scheda);
    dataGiornale_ = new QLineEdit(scheda);
    dataGiornale_->setAccessibleName(QStringLiteral("DATA:"));
    // The mask keeps the day in dd/MM/yyyy, the format esporta parses.
    dataGiornale_->setInputMask(QStringLiteral("99/99/9999;_"));
    campi_.insert(QStringLiteral("DATA:"), dataGiornale_);
    giorno->setBuddy(dataGiornale_);
    piede->addWidget(giorno);
    piede->addWidget(dataGiornale_);
    piede->addWidget(nuovoPulsante(QStringLiteral(">> EXCEL"), scheda, [this] { esporta(); }));
    v->addLayout(piede);
    return scheda;
}

void Sposta::apri()
{
    const Sessione& s = sessione();
    // Warehouse number m goes in at list index m, up to the smaller of the last configured
    // warehouse and the last stock column. magazziniScelti and GrigliaSpostamento take the list
    // indexes as warehouse numbers: with UltimoMagazzino 2, the lists hold warehouses 0, 1 and 2.
    for (int m = 0; m <= std::min(s.UltimoMagazzino, NumeroColonneMagazzino - 1); ++m) {
        magOrigine_->addItem(s.magazzino(m).Sigla);
        magDestinazione_->addItem(s.magazzino(m).Sigla);
    }
    // No warehouse is preselected: the clerk has to choose both.
    magOrigine_->setCurrentIndex(-1);
    magDestinazione_->setCurrentIndex(-1);
    operatori_ = OperatoriCarico();
    for (const OperatoreCarico& o : operatori_)
        operatore_->addItem(o.Nome);
    operatore_->setCurrentIndex(-1);
    // A default operator is typed in, and the field takes the focus only from a click, so Enter
    // and Tab pass over it.
    if (!s.OperatorePredefinito.isEmpty()) {
        operatore_->setEditText(s.OperatorePredefinito);
        operatore_->setFocusPolicy(Qt::ClickFocus);
    }
    // The working date when the session has one, otherwise today, for both the document and the
    // export day.
    const QDate oggi = s.DataLavoro.isValid() ? s.DataLavoro : QDate::currentDate();
    data_->setDate(oggi);
    dataGiornale_->setText(oggi.toString(QStringLiteral("dd/MM/yyyy")));
    // The journal is filled at opening, with the filters still empty.
    filtra();
}

QString Sposta::dettaglio(const QString& etichetta) const
{
    const QLabel* l = dettagli_.value(etichetta);
    // An unknown caption gives an empty string.
    return l ? l->text() : QString();
}

bool Sposta::eventFilter(QObject* oggetto, QEvent* evento)
{
    // The focus goes on first: the message comes once the list has been left, then brings it back.
    // Opening the list's own popup or leaving the window is no choice made.
    if (oggetto == magDestinazione_ && evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason)
            QMetaObject::invokeMethod(this, &Sposta::controllaDestinazione, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(oggetto, evento);
}

void Sposta::controllaDestinazione()
{
    // Nothing is said while no destination is chosen or while it differs from the origin.
    if (magDestinazione_->currentIndex() < 0 || magDestinazione_->currentIndex() != magOrigine_->currentIndex())
        return;
    ShowChoice(StessoMagazzino);
    MettiFuoco(magDestinazione_);
}

void Sposta::confermaOperatore()
{
    // With no operators on file, any text is accepted. Otherwise OperatoreDigitato turns the typed
    // text into a name, and an empty result keeps the focus on the field.
    if (!operatori_.isEmpty()) {
        const QString nome = OperatoreDigitato(operatori_, operatore_->currentText(), sessione().SiglaPV);
        operatore_->setEditText(nome);
        if (nome.isEmpty()) {
            ShowChoice(QStringLiteral("DATO OBBLIGATORIO"));
            MettiFuoco(operatore_);
            return;
        }
    }
    focusNextChild();
}

bool Sposta::magazziniScelti() const
{
    return magOrigine_->currentIndex() >= 0 && magDestinazione_->currentIndex() >= 0;
}

// --- article ---

bool Sposta::trova(const QString& testo, QString& codice)
{
    // False only when the archive call fails. An article not found gives true with codice empty,
    // which the caller tells apart.
    return EseguitoSuArchivio(QStringLiteral("LA RICERCA DELL'ARTICOLO"),
                              [&] {
                                  const auto trovato = TrovaArticolo(testo, OrdineRicerca::Magazzino, sceltaArticolo_);
                                  codice = trovato ? trovato->articolo.Codice : QString();
                              }, true);
}

void Sposta::cerca(const QString& testo)
{
    const QString chiave = testo.trimmed();
    // The previous article goes first, so a failed or abandoned search leaves nothing on screen to
    // save.
    svuota();
    // A lone "!" is treated like an empty search.
    if (chiave.isEmpty() || chiave == QStringLiteral("!")) {
        MettiFuoco(ricerca_);
        return;
    }
    QString codice;
    if (!trova(chiave, codice))
        return;
    if (codice.isEmpty()) {
        // Any answer but the first button (SI) goes back to the search field.
        if (ShowChoice(NonTrovato, QStringLiteral("SI"), QStringLiteral("NO")) != 1) {
            MettiFuoco(ricerca_);
            return;
        }
        nuovoArticolo_(chiave);
        // Searched again after the article screen; if the article is still not found, the search
        // field gets the focus back.
        if (!trova(chiave, codice) || codice.isEmpty()) {
            MettiFuoco(ricerca_);
            return;
        }
    }
    mostraArticolo(codice);
}

void Sposta::mostraArticolo(const QString& codice)
{
    std::optional<Articolo> a;
    MatriceVarianti varianti;
    QStringList taglie;
    // Article, variants and sizes are read in one archive call. A failed call or a missing article
    // leaves the screen as svuota left it.
    if (!EseguitoSuArchivio(QStringLiteral("LA LETTURA DELL'ARTICOLO"), [&] {
            a = LeggiArticolo(codice);
            varianti = CaricaVarianti(codice);
            taglie = TaglieCarico(a ? a->TabTag.trimmed() : QString(), varianti);
        }, true))
        return;
    if (!a)
        return;
    // codice_ is set only once the article has been read.
    codice_ = codice;
    ricerca_->setText(codice);
    const QList<std::pair<QString, QString>> valori = {
        {"Descrizione:", a->Descrizione.trimmed()},
        {"Codice a Barre:", QString::number(a->CodBarre)},
        {"Codice Altern.:", a->CodAlt.trimmed()},
        {"Tabella Taglie:", a->TabTag.trimmed()},
        {"Prezzo Listino:", a->prezzi.Cons.toString(2)},
        {"Stagione:", a->Stagione.trimmed()},
        {"Marca:", a->Marca.trimmed()},
        {"Categoria:", a->Categ.trimmed()},
        {"Scorta min:", QString::number(a->Scorta)},
        {"Giacenza:", QString::number(a->Qta)},
        {"Giacenza Iniziale:", QString::number(a->QtaG)},
        {"Acquisti:", QString::number(a->QtaA)},
        {"Vendite:", QString::number(a->QtaV)},
    };
    for (const auto& [voce, valore] : valori)
        if (QLabel* l = dettagli_.value(voce))
            l->setText(valore);

    // The stock grid covers every configured warehouse, chosen or not, and is shown even when the
    // move below cannot be built.
    QList<int> magazzini;
    for (int m = 0; m <= std::min(sessione().UltimoMagazzino, NumeroColonneMagazzino - 1); ++m)
        magazzini << m;
    giacenze_->mostra(ComponiGiacenze(codice, varianti, taglie, magazzini, sessione().MagazzinoOrdini));
    if (!magazziniScelti()) {
        ShowChoice(MancanoMagazzini);
        return;
    }
    if (magOrigine_->currentIndex() == magDestinazione_->currentIndex()) {
        ShowChoice(StessoMagazzino);
        MettiFuoco(magDestinazione_);
        return;
    }
    // The list indexes are the warehouse numbers (see apri).
    griglia_ = GrigliaSpostamento(varianti, taglie, magOrigine_->currentIndex(), magDestinazione_->currentIndex());
    mostraGriglie();
    // An article without sizes has nothing to move: the next search is typed over this one.
    if (griglia_.righe() == 0) {
        MettiFuoco(ricerca_);
        return;
    }
    destinazione_->setFocus();
    // Editing starts on the first size of the first colour.
    destinazione_->setCurrentCell(0, PrimaTaglia);
}

void Sposta::svuota()
{
    codice_.clear();
    griglia_ = {};
    for (QLabel* l : dettagli_)
        l->clear();
    // Blocked, so clearing the destination grid sends no cellChanged into the griglia_ just reset.
    const QSignalBlocker blocco(destinazione_);
    for (QTableWidget* g : {origine_, destinazione_}) {
        g->clear();
        g->setRowCount(0);
        g->setColumnCount(0);
    }
    giacenze_->svuota();
}

void Sposta::mostraGriglie()
{
    // The destination is the same warehouse on every row, shown in the PV column.
    const QString siglaDestinazione = sessione().magazzino(griglia_.magazzinoDestinazione()).Sigla;
    const int taglie = int(griglia_.taglie().size());
    const int righe = griglia_.righe();
    const QStringList teste = QStringList{QStringLiteral("PV"), QStringLiteral("COLOR")} + griglia_.taglie();
    // Items are created here, once per article, with signals blocked so that building the grid is
    // not taken for typing.
    const QSignalBlocker blocco(destinazione_);
    destinazione_->setColumnCount(PrimaTaglia + taglie);
    destinazione_->setHorizontalHeaderLabels(teste);
    destinazione_->setRowCount(righe);
    for (int r = 0; r < righe; ++r) {
        destinazione_->setItem(r, 0, cellaFissa(siglaDestinazione));
        destinazione_->setItem(r, 1, cellaFissa(griglia_.descrizioneColore(r)));
        for (int t = 0; t < taglie; ++t) {
            auto* item = new QTableWidgetItem;
            // A size the size table does not name holds no variant: nothing to type there.
            if (!griglia_.modificabile(t))
                item->setFlags(Qt::ItemIsEnabled);
            destinazione_->setItem(r, PrimaTaglia + t, item);
        }
    }
    // The quantities and colours come from aggiornaGriglie, which also draws the origin.
    aggiornaGriglie();
}

// The origin is drawn again; the destination's cells keep their items, one of which may be
// the one being edited, and take the quantities and colours.
void Sposta::aggiornaGriglie()
{
    const QString siglaOrigine = sessione().magazzino(griglia_.magazzinoOrigine()).Sigla;
    const int taglie = int(griglia_.taglie().size());
    const int righe = griglia_.righe();
    const QStringList teste = QStringList{QStringLiteral("PV"), QStringLiteral("COLOR")} + griglia_.taglie();

    // One column per size plus TOT, and one row per colour plus the totals row, with at least
    // RigheMinime rows.
    origine_->setColumnCount(PrimaTaglia + taglie + 1);
    origine_->setHorizontalHeaderLabels(teste + QStringList{Tot});
    origine_->setRowCount(std::max(RigheMinime, righe + 1));
    // Every origin item is replaced on each redraw; clearContents keeps the headers and the size
    // of the grid.
    origine_->clearContents();
    for (int r = 0; r < righe; ++r) {
        origine_->setItem(r, 0, cellaFissa(siglaOrigine));
        origine_->setItem(r, 1, cellaFissa(griglia_.descrizioneColore(r)));
        for (int t = 0; t < taglie; ++t)
            origine_->setItem(r, PrimaTaglia + t, cellaFissa(quantitaMostrata(griglia_.origine(r, t))));
        origine_->setItem(r, PrimaTaglia + taglie, cellaFissa(QString::number(griglia_.totaleOrigineRiga(r))));
    }
    // The totals row sits right after the last colour, at index righe.
    origine_->setItem(righe, 1, cellaFissa(Tot));
    for (int t = 0; t < taglie; ++t)
        origine_->setItem(righe, PrimaTaglia + t, cellaFissa(quantitaMostrata(griglia_.totaleOrigineTaglia(t))));
    origine_->setItem(righe, PrimaTaglia + taglie, cellaFissa(QString::number(griglia_.totaleOrigine())));

    // Writing the quantities back must not fire cellaDestinazione again.
    const QSignalBlocker blocco(destinazione_);
    for (int r = 0; r < righe; ++r)
        for (int t = 0; t < taglie; ++t) {
            QTableWidgetItem* item = destinazione_->item(r, PrimaTaglia + t);
            if (!item)
                continue;
            const int q = griglia_.destinazione(r, t);
            const QVariant valore = q == 0 ? QVariant() : QVariant(q);
            // An item is written only when its value differs, so an item that already holds its
            // value, such as the one just typed, is left untouched.
            if (item->data(Qt::EditRole) != valore)
                item->setData(Qt::EditRole, valore);
            // An origin left below zero is allowed, and shown.
            const bool sotto = griglia_.origine(r, t) < 0;
            item->setForeground(sotto ? Qt::white : Qt::blue);
            item->setBackground(sotto ? Qt::red : Qt::white);
        }
}

void Sposta::cellaOrigine(int riga, int colonna)
{
    // Only the TOT column of the origin acts, and only with an article loaded.
    if (codice_.isEmpty() || colonna != PrimaTaglia + griglia_.taglie().size())
        return;
    // A colour row moves that colour, the totals row moves everything, and the blank padding rows
    // do nothing. With two colours, rows 0 and 1 each move a colour, row 2 moves all, and rows 3
    // and 4 are ignored.
    if (riga < griglia_.righe())
        griglia_.spostaColore(riga);
    else if (riga == griglia_.righe())
        griglia_.spostaTutto();
    else
        return;
    aggiornaGriglie();
}

void Sposta::cellaDestinazione(int riga, int colonna)
{
    if (codice_.isEmpty() || colonna < PrimaTaglia)
        return;
    const QTableWidgetItem* item = destinazione_->item(riga, colonna);
    // A cell emptied by the user is taken as zero.
    griglia_.imposta(riga, colonna - PrimaTaglia, item ? item->data(Qt::EditRole).toInt() : 0);
    // Redrawn so the origin and its totals show what is left after the move.
    aggiornaGriglie();
}

void Sposta::chiudiEditor()
{
    // An editor still open holds a value that cellChanged has not seen yet. Committing and closing
    // it puts that value into griglia_ before saving or leaving.
    if (QWidget* editor = destinazione_->indexWidget(destinazione_->currentIndex())) {
        emit destinazione_->itemDelegate()->commitData(editor);
        emit destinazione_->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// --- actions ---

void Sposta::salva()
{
    chiudiEditor();
    if (codice_.isEmpty()) {
        ShowChoice(IndicareArticolo);
        MettiFuoco(ricerca_);
        return;
    }
    Spostamento s;
    s.codice = codice_;
    // The warehouses the grids were loaded for, even if the lists have changed since.
    s.origine = griglia_.magazzinoOrigine();
    s.destinazione = griglia_.magazzinoDestinazione();
    s.operatore = operatore_->currentText().trimmed();
    // An empty document number falls back to the number of the arrivals document loaded by
    // caricoArrivi.
    s.numeroDocumento = documento_->text().trimmed().isEmpty() ? arrivi_.numero() : documento_->text().trimmed();
    s.data = data_->date();
    s.ora = QTime::currentTime();
    s.celle = griglia_.differenze();
    EsitoSpostamento esito = EsitoSpostamento::Registrato;
    // A failure leaves the grids as typed, to be saved again.
    if (!EseguitoSuArchivio(QStringLiteral("IL SALVATAGGIO DELLO SPOSTAMENTO"), [&] { esito = SalvaSpostamento(s); }, true))
        return;
    // The save itself can refuse the move; the grids stay as typed in both of these cases.
    if (esito == EsitoSpostamento::StessoMagazzino) {
        ShowChoice(StessoMagazzino);
        MettiFuoco(magDestinazione_);
        return;
    }
    if (esito == EsitoSpostamento::TagliaSenzaNome) {
        ShowChoice(TagliaSenzaNome);
        return;
    }
    // After a save, the article is cleared, the journal is read again and the next search can
    // start.
    svuota();
    filtra();
    MettiFuoco(ricerca_);
}

void Sposta::caricoArrivi()
{
    // Both warehouses must be chosen first, since each article of the document is loaded for a
    // move between them.
    if (!magazziniScelti()) {
        ShowChoice(MagazziniNonSelezionati);
        return;
    }
    const QString numero = AskValue(QStringLiteral("CARICO ARRIVI DA ORDINE"), QStringLiteral("INDICARE NUMERO DOCUMENTO"), {}).trimmed();
    // An empty answer, a failed read or a document with no articles leaves the screen as it was.
    if (numero.isEmpty())
        return;
    QStringList codici;
    if (!EseguitoSuArchivio(QStringLiteral("LA LETTURA DEL DOCUMENTO"), [&] { codici = ArticoliDelDocumento(numero); }, true) ||
        codici.isEmpty())
        return;
    // arrivi_ walks the document's articles: the first one is searched at once, and the arrows
    // step through the rest.
    arrivi_ = ArriviDaOrdine(numero, codici);
    for (QWidget* w : {static_cast<QWidget*>(posizioneArrivi_), static_cast<QWidget*>(pulsante("<<")),
                       static_cast<QWidget*>(pulsante(">>"))})
        w->show();
    posizioneArrivi_->setText(arrivi_.etichetta());
    ricerca_->setText(arrivi_.attuale());
    cerca(arrivi_.attuale());
}

void Sposta::muoviArrivi(bool avanti)
{
    // At either end arrivi_ refuses the step, and the screen stays on the current article.
    if (!(avanti ? arrivi_.avanti() : arrivi_.indietro()))
        return;
    posizioneArrivi_->setText(arrivi_.etichetta());
    ricerca_->setText(arrivi_.attuale());
    cerca(arrivi_.attuale());
}

void Sposta::movimenti()
{
    Movime registro(this);
    // The register opens on whatever is in the search field, even text that found no article.
    registro.setCodiceArt(ricerca_->text().trimmed());
    registro.exec();
}

void Sposta::reject()
{
    chiudiEditor();
    // Asked only with an article loaded and differences pending; the first button (ESCI) leaves
    // them unsaved.
    if (!codice_.isEmpty() && !griglia_.differenze().isEmpty() &&
        ShowChoice(NonSalvato, QStringLiteral("ESCI"), QStringLiteral("ANNULLA")) != 1)
        return;
    QDialog::reject();
}

// --- journal ---

void Sposta::filtra()
{
    QList<RigaSpostamento> righe;
    // Filtered by code, size and colour as typed; the fourth criterion is left unset.
    const FiltroSpostamenti filtro{filtroCodice_->text(), filtroTaglia_->text(), filtroColore_->text(), std::nullopt};
    if (!EseguitoSuArchivio(QStringLiteral("LA LETTURA DEGLI SPOSTAMENTI"), [&] { righe = LeggiSpostamenti(filtro); }))
        return;
    giornale_->setRowCount(int(righe.size()));
    for (int i = 0; i < righe.size(); ++i) {
        const RigaSpostamento& r = righe[i];
        const QStringList celle = {QString::number(r.ID), r.Data.toString(QStringLiteral("dd/MM/yyyy")), r.Ora, r.Codice, r.CodBarre,
                                   r.Descr, r.Colore, r.Taglia, QString::number(r.Qta), r.MagOrigine, r.MagDestinazione, r.Operatore};
        for (int c = 0; c < celle.size(); ++c)
            giornale_->setItem(i, c, cellaFissa(celle[c]));
    }
    if (!righe.isEmpty()) {
        // The last row is made current and scrolled into view.
        giornale_->setCurrentCell(int(righe.size()) - 1, 0);
        giornale_->scrollToBottom();
    }
    // The total of the listed quantities, worked out by QuantitaSpostata.
    totaleGiornale_->setText(QString::number(QuantitaSpostata(righe)));
}

void Sposta::esporta()
{
    // Text the mask leaves incomplete does not parse and gives an invalid date, which is handed on
    // as it is.
    const QDate giorno = QDate::fromString(dataGiornale_->text(), QStringLiteral("dd/MM/yyyy"));
    FileScritto file;
    if (!EseguitoSuArchivio(QStringLiteral("L'ESPORTAZIONE DEGLI SPOSTAMENTI"), [&] { file = EsportaSpostamenti(giorno); }, true))
        return;
    // Here the archive call succeeded; a file that was still not written is told with its own
    // message.
    if (!file.scritto())
        ShowChoice(file.errore);
}
