#include "accounts/screens/FClienti.h"

#include "accounts/Comuni.h"
#include "accounts/ModuloPrivacy.h"
#include "accounts/PartitaIva.h"
#include "accounts/screens/FiltroCli.h"
#include "core/Testo.h"
#include "db/Database.h"
#include "stock/screens/Movime.h"
#include "tables/screens/SceltaCom.h"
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

namespace {

// The text columns of a partner and the caption of their field.
struct CampoTesto {
    const char* colonna;
    const char* etichetta;
    QString Cliente::*membro;
};
const CampoTesto CampiTesto[] = {
    {"Nominativo", "Ditta:", &Cliente::Nominativo},
    {"Titol", "Titolare:", &Cliente::Titol},
    {"Via", "Indirizzo:", &Cliente::Via},
    {"Cap", "Cap:", &Cliente::Cap},
    {"Citta", "Citta:", &Cliente::Citta},
    {"Prov", "Prov:", &Cliente::Prov},
    {"PIva", "P. Iva:", &Cliente::PIva},
    {"CodFisc", "C. F.:", &Cliente::CodFisc},
    {"Tel", "Telefono:", &Cliente::Tel},
    {"Tel2", "Telefono 2:", &Cliente::Tel2},
    {"Tel3", "Telefono 3:", &Cliente::Tel3},
    {"Cell", "Cellulare:", &Cliente::Cell},
    {"Cell2", "Cellulare 2:", &Cliente::Cell2},
    {"Fax", "Fax:", &Cliente::Fax},
    {"Fidelity", "Fidelity:", &Cliente::Fidelity},
    {"Dest", "Destinaz.:", &Cliente::Dest},
    {"Dest2", "Destinaz. 2:", &Cliente::Dest2},
    {"Sito", "Sito:", &Cliente::Sito},
    {"EMail", "E-mail:", &Cliente::EMail},
    {"Note", "Note:", &Cliente::Note},
};

// One machine of the rental contract: its amounts and its counters.
struct Macchina {
    Money Cliente::*canone;
    Money Cliente::*costoB;
    Money Cliente::*costoC;
    int Cliente::*contatB;
    int Cliente::*contatC;
    int Cliente::*copieB;
    int Cliente::*copieC;
    const char* suffisso; // of the columns
};
const Macchina Macchine[] = {
    {&Cliente::Canon, &Cliente::CostoB, &Cliente::CostoC, &Cliente::ContatB, &Cliente::ContatC, &Cliente::CopieB,
     &Cliente::CopieC, ""},
    {&Cliente::Canon1, &Cliente::CostoB1, &Cliente::CostoC1, &Cliente::ContatB1, &Cliente::ContatC1,
     &Cliente::CopieB1, &Cliente::CopieC1, "1"},
};
const char* const ColonneNoleggio[] = {"Canone", "Costo Copia BN", "Costo Copia CLR", "Contatore BN",
                                       "Contatore CLR", "Copie incluse BN", "Copie incluse CLR"};
const char* const NomiNoleggio[] = {"Canon", "CostoB", "CostoC", "ContatB", "ContatC", "CopieB", "CopieC"};

QString etichettaNoleggio(int colonna, int macchina)
{
    const QString e = QString::fromLatin1(ColonneNoleggio[colonna]);
    return macchina == 0 ? e : e + QStringLiteral(" 2");
}

// Rental prices: the cents always, more decimals only when a price per copy has them.
QString importo(Money m)
{
    if (m.isZero())
        return {};
    if (m.units() % 100 == 0)
        return m.toString(2);
    QString t = m.toString(4);
    while (t.endsWith(u'0'))
        t.chop(1);
    return t;
}

QString numero(double n)
{
    return n == 0 ? QString() : TestoNumero(n);
}

QString intero(int n)
{
    return n == 0 ? QString() : QString::number(n);
}

QString tipoVisto(const QString& tipo)
{
    return tipo == QStringLiteral("X") ? QStringLiteral("C/F") : tipo;
}

void azzera(QButtonGroup* gruppo)
{
    gruppo->setExclusive(false);
    for (QAbstractButton* b : gruppo->buttons())
        b->setChecked(false);
    gruppo->setExclusive(true);
}

void mostraInLista(QComboBox* lista, const QString& testo)
{
    if (lista->isEditable()) {
        lista->setEditText(testo);
        return;
    }
    // A bank no longer in the table stays the partner's until another is chosen.
    if (lista->findText(testo) < 0)
        lista->addItem(testo);
    lista->setCurrentIndex(lista->findText(testo));
}

} // namespace

// The open list of partners as the screen's grid.
class ModelloClienti : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void imposta(QList<Cliente> righe)
    {
        beginResetModel();
        righe_ = std::move(righe);
        endResetModel();
    }
    const QList<Cliente>& righe() const { return righe_; }

    int rowCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : int(righe_.size()); }
    int columnCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& indice, int ruolo) const override
    {
        if (ruolo != Qt::DisplayRole || !indice.isValid() || indice.row() >= righe_.size())
            return {};
        const Cliente& c = righe_[indice.row()];
        switch (indice.column()) {
        case 0: return c.Nominativo;
        case 1: return c.Citta;
        case 2: return tipoVisto(c.Tipo);
        default: return c.PIva;
        }
    }
    QVariant headerData(int sezione, Qt::Orientation verso, int ruolo) const override
    {
        if (verso != Qt::Horizontal || ruolo != Qt::DisplayRole)
            return QAbstractTableModel::headerData(sezione, verso, ruolo);
        static const char* const titoli[] = {"DITTA", "CITTA'", "TIPO", "P.IVA"};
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
    schedaContabile_ = [](const QString&) { FunzioneNonDisponibile(QStringLiteral("SCHEDA CONTABILE")); };

    // A screen that cannot read its lists is not opened: whoever opens it tells the error.
    const QStringList pagamenti = ElencoPagamenti();
    const QStringList banche = ElencoBanche();
    QList<Cliente> tutti = ElencoClienti(TipiClienti::Tutti);

    costruisci();
    liste_.value(QStringLiteral("Pagam.:"))->addItems(QStringList{QString()} + pagamenti);
    liste_.value(QStringLiteral("Banca:"))->addItems(QStringList{QString()} + banche);
    modello_->imposta(std::move(tutti));
    vaiA(0);
}

FClienti::~FClienti() = default;

QLineEdit* FClienti::nuovoCampo(const QString& etichetta, const QString& colonna)
{
    auto* c = new QLineEdit(this);
    c->setObjectName(etichetta);
    c->setAccessibleName(etichetta);
    CampoDaModulo(c);
    campi_.insert(etichetta, c);
    if (!colonna.isEmpty())
        perColonna_.insert(colonna, c);
    return c;
}

QPushButton* FClienti::nuovoPulsante(const QString& didascalia, std::function<void()> azione)
{
    QPushButton* b = Pulsante(didascalia, this);
    connect(b, &QPushButton::clicked, this, std::move(azione));
    pulsanti_.insert(b->objectName(), b);
    return b;
}

QPushButton* FClienti::pulsante(const QString& didascalia) const
{
    QString nome = didascalia;
    nome.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    return pulsanti_.value(nome);
}

const QList<Cliente>& FClienti::elenco() const
{
    return modello_->righe();
}

void FClienti::costruisci()
{
    for (const CampoTesto& t : CampiTesto)
        nuovoCampo(QString::fromUtf8(t.etichetta), QString::fromLatin1(t.colonna));
    QLineEdit* listino = nuovoCampo(QStringLiteral("N.Listino:"), QStringLiteral("List"));
    listino->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-3]?")), listino));
    for (const char* e : {"Sconto:", "+"})
        CampoNumerico(nuovoCampo(QString::fromLatin1(e)));
    perColonna_.insert(QStringLiteral("Sconto1"), campi_.value(QStringLiteral("Sconto:")));
    perColonna_.insert(QStringLiteral("Sconto2"), campi_.value(QStringLiteral("+")));

    // Enter on the postcode or the town offers the towns the archive already knows.
    for (const bool perCap : {true, false}) {
        QLineEdit* c = campi_.value(perCap ? QStringLiteral("Cap:") : QStringLiteral("Citta:"));
        AllInvio(c, [this, perCap] { offriComuni(perCap); });
    }

    auto* griglia = new QGridLayout;
    auto metti = [&](int riga, int colonna, const QString& etichetta, int larghezza = 1) {
        QWidget* campo = campi_.contains(etichetta) ? static_cast<QWidget*>(campi_.value(etichetta))
                                                    : static_cast<QWidget*>(liste_.value(etichetta));
        auto* l = new QLabel(etichetta, this);
        l->setBuddy(campo);
        griglia->addWidget(l, riga, colonna);
        griglia->addWidget(campo, riga, colonna + 1, 1, larghezza);
    };
    for (const char* e : {"Pagam.:", "Banca:"}) {
        auto* lista = new QComboBox(this);
        const QString etichetta = QString::fromLatin1(e);
        lista->setObjectName(etichetta);
        lista->setAccessibleName(etichetta);
        liste_.insert(etichetta, lista);
        perColonna_.insert(etichetta == QStringLiteral("Banca:") ? QStringLiteral("Banca") : QStringLiteral("Pagam"), lista);
    }
    QComboBox* pagamento = liste_.value(QStringLiteral("Pagam.:"));
    pagamento->setEditable(true);
    pagamento->setInsertPolicy(QComboBox::NoInsert);
    SelezionaAllIngresso(pagamento);

    metti(0, 0, QStringLiteral("Ditta:"), 3);
    metti(0, 4, QStringLiteral("Titolare:"), 3);
    metti(1, 0, QStringLiteral("Indirizzo:"), 3);
    metti(1, 4, QStringLiteral("Cap:"));
    metti(1, 6, QStringLiteral("N.Listino:"));
    metti(2, 0, QStringLiteral("Citta:"), 3);
    metti(2, 4, QStringLiteral("Prov:"));
    metti(2, 6, QStringLiteral("Fidelity:"));
    metti(3, 0, QStringLiteral("P. Iva:"));
    metti(3, 2, QStringLiteral("C. F.:"));
    metti(3, 4, QStringLiteral("Sconto:"));
    metti(3, 6, QStringLiteral("+"));
    metti(4, 0, QStringLiteral("Telefono:"));
    metti(4, 2, QStringLiteral("Telefono 2:"));
    metti(4, 4, QStringLiteral("Telefono 3:"), 3);
    metti(5, 0, QStringLiteral("Cellulare:"));
    metti(5, 2, QStringLiteral("Cellulare 2:"));
    metti(5, 4, QStringLiteral("Fax:"), 3);
    metti(6, 0, QStringLiteral("E-mail:"), 3);
    metti(6, 4, QStringLiteral("Sito:"), 3);
    metti(7, 0, QStringLiteral("Destinaz.:"), 3);
    metti(7, 4, QStringLiteral("Destinaz. 2:"), 3);
    metti(8, 0, QStringLiteral("Pagam.:"), 3);
    metti(8, 4, QStringLiteral("Banca:"), 3);
    metti(9, 0, QStringLiteral("Note:"), 7);

    // The type: with no option chosen a save keeps the type the partner has.
    tipi_ = new QButtonGroup(this);
    auto* rigaTipi = new QHBoxLayout;
    rigaTipi->addWidget(new QLabel(QStringLiteral("Tipo:"), this));
    for (const char* t : {"C", "F", "C/F"}) {
        auto* o = new QRadioButton(QString::fromLatin1(t), this);
        o->setObjectName(o->text());
        o->setAccessibleName(o->text());
        tipi_->addButton(o);
        opzioni_.insert(o->text(), o);
        rigaTipi->addWidget(o);
    }
    rigaTipi->addStretch();
    griglia->addLayout(rigaTipi, 10, 0, 1, 8);

    // The copier-rental contract, one row per machine.
    auto* contratto = new QGroupBox(QStringLiteral("NOLEGGIO"), this);
    auto* noleggio = new QGridLayout(contratto);
    noleggio_ = new QCheckBox(QStringLiteral("Noleggio"), contratto);
    noleggio_->setObjectName(noleggio_->text());
    noleggio_->setAccessibleName(noleggio_->text());
    opzioni_.insert(noleggio_->text(), noleggio_);
    perColonna_.insert(QStringLiteral("Noleggio"), noleggio_);
    noleggio->addWidget(noleggio_, 0, 0);
    QLineEdit* lettura = nuovoCampo(QStringLiteral("Dt Lettura:"), QStringLiteral("DataLettura"));
    CampoData(lettura);
    auto* etichettaLettura = new QLabel(lettura->accessibleName(), contratto);
    etichettaLettura->setBuddy(lettura);
    noleggio->addWidget(etichettaLettura, 0, 1);
    noleggio->addWidget(lettura, 0, 2);
    periodi_ = new QButtonGroup(this);
    auto* rigaPeriodi = new QHBoxLayout;
    for (int i = 0; i < PeriodiNoleggio().size(); ++i) {
        auto* o = new QRadioButton(PeriodiNoleggio()[i].didascalia, contratto);
        o->setObjectName(o->text());
        o->setAccessibleName(o->text());
        periodi_->addButton(o, i);
        opzioni_.insert(o->text(), o);
        rigaPeriodi->addWidget(o);
    }
    perColonna_.insert(QStringLiteral("Periodo"), periodi_->buttons().value(0));
    noleggio->addLayout(rigaPeriodi, 0, 3, 1, 5);
    for (int m = 0; m < 2; ++m) {
        noleggio->addWidget(new QLabel(QString::number(m + 1), contratto), m + 2, 0);
        for (int k = 0; k < int(std::size(ColonneNoleggio)); ++k) {
            QLineEdit* c = nuovoCampo(etichettaNoleggio(k, m), QString::fromLatin1(NomiNoleggio[k]) + QString::fromLatin1(Macchine[m].suffisso));
            if (k < 3)
                CampoNumerico(c);
            else
                CampoCifre(c, false);
            noleggio->addWidget(c, m + 2, k + 1);
            if (m == 0) {
                auto* titolo = new QLabel(QString::fromLatin1(ColonneNoleggio[k]), contratto);
                titolo->setBuddy(c);
                noleggio->addWidget(titolo, 1, k + 1);
            }
        }
    }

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
            if (carica(t))
                vaiA(0);
        }));
    rigaFiltri->addStretch();
    rigaFiltri->addWidget(nuovoPulsante(QStringLiteral("<<"), [this] { vaiA(0); }));
    rigaFiltri->addWidget(nuovoPulsante(QStringLiteral("<"), [this] { vaiA(std::max(corrente_ - 1, 0)); }));
    rigaFiltri->addWidget(nuovoPulsante(QStringLiteral(">"), [this] {
        vaiA(std::min(corrente_ + 1, int(elenco().size()) - 1));
    }));
    rigaFiltri->addWidget(nuovoPulsante(QStringLiteral(">>"), [this] { vaiA(int(elenco().size()) - 1); }));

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
    sinistra->addWidget(contratto);
    sinistra->addStretch();
    auto* destra = new QVBoxLayout;
    destra->addLayout(rigaRicerca);
    destra->addLayout(rigaFiltri);
    destra->addWidget(griglia_, 1);
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(sinistra, 3);
    corpo->addLayout(destra, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(corpo, 1);
    layout->addLayout(azioni);
    resize(1200, 680);
}

bool FClienti::carica(TipiClienti tipi)
{
    QList<Cliente> righe;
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
    corrente_ = std::clamp(riga, 0, n - 1);
    cliente_ = elenco()[corrente_];
    mostra();
    const QModelIndex indice = modello_->index(corrente_, 0);
    griglia_->selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    griglia_->scrollTo(indice);
}

void FClienti::svuota()
{
    cliente_ = Cliente();
    corrente_ = -1;
    griglia_->selectionModel()->clear();
    mostra();
}

void FClienti::mostra()
{
    const Cliente& c = cliente_;
    for (const CampoTesto& t : CampiTesto)
        campi_.value(QString::fromUtf8(t.etichetta))->setText(c.*t.membro);
    campi_.value(QStringLiteral("N.Listino:"))->setText(QString::number(c.List));
    campi_.value(QStringLiteral("Sconto:"))->setText(numero(c.Sconto1));
    campi_.value(QStringLiteral("+"))->setText(numero(c.Sconto2));
    mostraInLista(liste_.value(QStringLiteral("Pagam.:")), c.Pagam);
    mostraInLista(liste_.value(QStringLiteral("Banca:")), c.Banca);

    azzera(tipi_);
    if (QAbstractButton* o = opzioni_.value(tipoVisto(c.Tipo)); o && tipi_->buttons().contains(o))
        o->setChecked(true);

    noleggio_->setChecked(c.Noleggio);
    campi_.value(QStringLiteral("Dt Lettura:"))->setText(c.DataLettura.isValid() ? c.DataLettura.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    azzera(periodi_);
    for (int i = 0; i < PeriodiNoleggio().size(); ++i)
        if (!c.Periodo.isEmpty() && PeriodiNoleggio()[i].codice == c.Periodo)
            periodi_->button(i)->setChecked(true);
    for (int m = 0; m < 2; ++m) {
        const Macchina& k = Macchine[m];
        campi_.value(etichettaNoleggio(0, m))->setText(importo(c.*k.canone));
        campi_.value(etichettaNoleggio(1, m))->setText(importo(c.*k.costoB));
        campi_.value(etichettaNoleggio(2, m))->setText(importo(c.*k.costoC));
        campi_.value(etichettaNoleggio(3, m))->setText(intero(c.*k.contatB));
        campi_.value(etichettaNoleggio(4, m))->setText(intero(c.*k.contatC));
        campi_.value(etichettaNoleggio(5, m))->setText(intero(c.*k.copieB));
        campi_.value(etichettaNoleggio(6, m))->setText(intero(c.*k.copieC));
    }
}

Cliente FClienti::leggi() const
{
    Cliente c = cliente_;
    for (const CampoTesto& t : CampiTesto)
        c.*t.membro = campi_.value(QString::fromUtf8(t.etichetta))->text().trimmed();
    c.List = campi_.value(QStringLiteral("N.Listino:"))->text().toInt();
    c.Sconto1 = NumeroDigitato(campi_.value(QStringLiteral("Sconto:"))->text());
    c.Sconto2 = NumeroDigitato(campi_.value(QStringLiteral("+"))->text());
    c.Pagam = liste_.value(QStringLiteral("Pagam.:"))->currentText().trimmed();
    c.Banca = liste_.value(QStringLiteral("Banca:"))->currentText().trimmed();
    c.Tipo = TipoDalleOpzioni(opzioni_.value(QStringLiteral("C"))->isChecked(), opzioni_.value(QStringLiteral("F"))->isChecked(),
                              opzioni_.value(QStringLiteral("C/F"))->isChecked(), cliente_.Tipo);
    c.Noleggio = noleggio_->isChecked();
    c.DataLettura = DataDelCampo(campi_.value(QStringLiteral("Dt Lettura:")));
    const int periodo = periodi_->checkedId();
    c.Periodo = periodo >= 0 ? PeriodiNoleggio()[periodo].codice : QString();
    for (int m = 0; m < 2; ++m) {
        const Macchina& k = Macchine[m];
        c.*k.canone = ImportoDigitato(campi_.value(etichettaNoleggio(0, m)));
        c.*k.costoB = ImportoDigitato(campi_.value(etichettaNoleggio(1, m)));
        c.*k.costoC = ImportoDigitato(campi_.value(etichettaNoleggio(2, m)));
        c.*k.contatB = campi_.value(etichettaNoleggio(3, m))->text().toInt();
        c.*k.contatC = campi_.value(etichettaNoleggio(4, m))->text().toInt();
        c.*k.copieB = campi_.value(etichettaNoleggio(5, m))->text().toInt();
        c.*k.copieC = campi_.value(etichettaNoleggio(6, m))->text().toInt();
    }
    return c;
}

void FClienti::cercaTesto()
{
    const QString testo = ricerca_->text().trimmed();
    if (testo.isEmpty()) {
        vaiA(0);
    } else if (const int riga = CercaNellElenco(elenco(), testo); riga >= 0) {
        vaiA(riga);
    }
    RiselezionaSeAttivo(ricerca_);
}

void FClienti::ricerca()
{
    QString nome;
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
    campi_.value(QStringLiteral("N.Listino:"))->clear();
    MettiFuoco(campi_.value(QStringLiteral("Ditta:")));
}

void FClienti::salva()
{
    // The VAT number is only questioned: the partner is saved whatever the answer.
    const QString avviso = AvvisoPartitaIva(campi_.value(QStringLiteral("P. Iva:"))->text());
    if (!avviso.isEmpty())
        ShowChoice(avviso, QStringLiteral("SI"), QStringLiteral("NO"));
    const Cliente c = leggi();
    EsitoSalvaCliente esito;
    if (!EseguitoSuArchivio(QStringLiteral("LA REGISTRAZIONE DEL CLIENTE"), [&] { esito = SalvaCliente(c); }))
        return;
    if (!esito.campoTroppoLungo.isEmpty()) {
        QWidget* campo = perColonna_.value(esito.campoTroppoLungo);
        ShowChoice(AvvisoCampoTroppoLungo + QStringLiteral("\n") + (campo ? campo->accessibleName() : esito.campoTroppoLungo));
        if (campo)
            MettiFuoco(campo);
        return;
    }
    cliente_ = c;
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
    if (cliente_.ID == 0)
        return;
    if (ShowChoice(QStringLiteral("Elimino il cliente ?"), QStringLiteral("SI"), QStringLiteral("NO")) != 1)
        return;
    const int riga = corrente_;
    const qlonglong id = cliente_.ID;
    if (!EseguitoSuArchivio(QStringLiteral("L'ELIMINAZIONE DEL CLIENTE"), [&] { EliminaCliente(id); }))
        return;
    if (carica(filtro_))
        vaiA(std::max(riga, 0));
}

bool FClienti::stampaSu(QPrinter& stampante)
{
    const QPixmap immagine = grab();
    QPainter pittore;
    if (!pittore.begin(&stampante))
        return false;
    const QRect pagina = pittore.viewport();
    const QSize misura = immagine.size().scaled(pagina.size(), Qt::KeepAspectRatio);
    pittore.drawPixmap(QRect(pagina.topLeft(), misura), immagine);
    return pittore.end();
}

void FClienti::stampa()
{
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialogo(&stampante, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    if (!stampaSu(stampante))
        ShowChoice(QStringLiteral("IMPOSSIBILE STAMPARE SU ") + stampante.printerName());
}

void FClienti::privacy()
{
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
    const QString nome = campi_.value(QStringLiteral("Ditta:"))->text().trimmed();
    if (!nome.isEmpty())
        schedaContabile_(nome);
}

void FClienti::offriComuni(bool perCap)
{
    QLineEdit* cap = campi_.value(QStringLiteral("Cap:"));
    QLineEdit* citta = campi_.value(QStringLiteral("Citta:"));
    QLineEdit* prov = campi_.value(QStringLiteral("Prov:"));
    QLineEdit* campo = perCap ? cap : citta;
    QList<Comune> noti;
    if (EseguitoSuArchivio(QStringLiteral("LA RICERCA DEI COMUNI"),
                           [&] { noti = perCap ? ComuniConCap(cap->text()) : ComuniCheIniziano(citta->text()); })) {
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
    QCoreApplication::sendEvent(campo, &tab);
}
