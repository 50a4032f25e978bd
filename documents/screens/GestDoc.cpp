#include "documents/screens/GestDoc.h"

#include "accounts/screens/FiltroCli.h"
#include "core/Sessione.h"
#include "db/Database.h"
#include "documents/ArchivioDocumenti.h"
#include "documents/StampaDocumento.h"
#include "documents/screens/Calcolatrice.h"
#include "documents/screens/Marche.h"
#include "labels/StampeRiparazione.h"
#include "pos/screens/GrigliaGiacenze.h"
#include "stock/Articoli.h"
#include "stock/screens/FiltroAnag.h"
#include "tables/Azienda.h"
#include "tables/Descrittori.h"
#include "tables/Matricole.h"
#include "tables/screens/GestMatr.h"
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
#include <QSqlRecord>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>

namespace {

const QString Formato = QStringLiteral("dd/MM/yyyy");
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

QString testoData(const QDate& d) { return d.isValid() ? d.toString(Formato) : QString(); }
QDate dataDa(const QLineEdit* c) { return QDate::fromString(c->text().trimmed(), Formato); }

double numero(const QLineEdit* c)
{
    QString t = c->text().trimmed();
    t.remove(u'.').replace(u',', u'.');
    return t.toDouble();
}

QString testoNumero(double v, int decimali = 3)
{
    if (v == 0)
        return QString();
    QString t = QString::number(v, 'f', decimali);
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
    if (tipo.riparazione) {
        c[5] = QStringLiteral("DIFETTO");
        c[6] = QStringLiteral(" OK ");
    }
    return c;
}

} // namespace

// The rows grid: one line per row of the open document, read where the document keeps them.
class ModelloRigheDocumento : public QAbstractTableModel {
public:
    explicit ModelloRigheDocumento(const Documento* documento, QObject* parent)
        : QAbstractTableModel(parent), documento_(documento) {}

    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(documento_->righe.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(titoli().size()); }
    QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override
    {
        if (o == Qt::Horizontal && ruolo == Qt::DisplayRole)
            return titoli().value(sezione);
        return QAbstractTableModel::headerData(sezione, o, ruolo);
    }
    QVariant data(const QModelIndex& i, int ruolo) const override
    {
        if (ruolo != Qt::DisplayRole || !i.isValid())
            return {};
        const RigaDocumento& r = documento_->righe.at(i.row());
        switch (i.column()) {
        case 0: return r.CodP;
        case 1: return r.DesP;
        case 2: return r.UM;
        case 3: return testoNumero(r.QtaP);
        case 4: return r.PrezzoP.toDisplay();
        case 5: return testoNumero(r.Sconto);
        case 6: return r.ValP.toDisplay();
        case 7: return testoNumero(r.Aiva, 2);
        case 8: return r.TGL;
        case 9: return r.CLR;
        case 10: return r.Omaggio ? QStringLiteral("X") : QString();
        }
        return {};
    }
    void aggiorna() { beginResetModel(); endResetModel(); }

private:
    static const QStringList& titoli()
    {
        static const QStringList t = {"CODICE", "DESCRIZIONE", "UM", "QTA'", "PREZZO", "SC.%", "IMPORTO", "IVA", "TAGLIA",
                                      "COLORE", "OMAGGIO"};
        return t;
    }
    const Documento* documento_;
};

GestDoc::GestDoc(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GestDoc"));
    setWindowTitle(QStringLiteral("GESTIONE DOCUMENTI"));
    setAccessibleName(windowTitle());
    sceltaCliente_ = [this](const QString& chiave) { return ScegliCliente(chiave, this); };
    sceltaMatricola_ = [this](const QString& codice) {
        GestMatr picker(codice, this);
        picker.exec();
        return picker.scelta();
    };
    pagine_ = new QStackedWidget(this);
    pagine_->addWidget(paginaElenco());
    pagine_->addWidget(paginaDocumento());
    auto* l = new QVBoxLayout(this);
    l->addWidget(pagine_);
    const QDate lavoro = sessione().DataLavoro.isValid() ? sessione().DataLavoro : QDate::currentDate();
    testo(QStringLiteral("Dal:"))->setText(testoData(QDate(lavoro.year(), lavoro.month(), 1).addMonths(-1)));
    testo(QStringLiteral("Al:"))->setText(testoData(lavoro));
    protetto([this] {
        const auto azienda = LeggiIntestazione();
        regole_.listinoAzienda = azienda && azienda->value(QStringLiteral("Listino")).toInt() == 1;
        regole_.regimeMinimo = azienda && azienda->value(QStringLiteral("RegimeMin")).toInt() == 1;
        QStringList nomi;
        for (const Cliente& c : ElencoClienti(TipiClienti::Tutti))
            nomi << c.Nominativo;
        ditta_->addItems(nomi);
        ditta_->setCurrentIndex(-1);
        qobject_cast<QComboBox*>(campo(QStringLiteral("Pagamento:")))->addItems(ElencoPagamenti());
        qobject_cast<QComboBox*>(campo(QStringLiteral("Banca:")))->addItems(ElencoBanche());
        qobject_cast<QComboBox*>(campo(QStringLiteral("Causale:")))->addItems(CodiciTabella(QStringLiteral("Causal")));
        qobject_cast<QComboBox*>(campo(QStringLiteral("A Mezzo:")))->addItems(CodiciTabella(QStringLiteral("Corr")));
    });
    for (const QString& n : {QStringLiteral("Pagamento:"), QStringLiteral("Banca:"), QStringLiteral("Causale:"), QStringLiteral("A Mezzo:")})
        qobject_cast<QComboBox*>(campo(n))->setCurrentIndex(-1);
    statoPulsanti();
    resize(1200, 800);
}

// ---------------------------------------------------------------- building

QLineEdit* GestDoc::nuovoCampo(const QString& etichetta, QWidget* padre, QGridLayout* g, int riga, int colonna)
{
    QLabel* l = nullptr;
    QLineEdit* c = CampoConEtichetta(etichetta, padre, &l);
    CampoDaModulo(c);
    g->addWidget(l, riga, colonna);
    g->addWidget(c, riga, colonna + 1);
    campi_.insert(etichetta, c);
    return c;
}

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
    AllInvio(c->lineEdit(), [this] { focusNextChild(); });
    g->addWidget(l, riga, colonna);
    g->addWidget(c, riga, colonna + 1);
    campi_.insert(etichetta, c);
    return c;
}

QPushButton* GestDoc::nuovoPulsante(const QString& didascalia, QWidget* padre, std::function<void()> azione)
{
    QPushButton* p = Pulsante(didascalia, padre);
    connect(p, &QPushButton::clicked, this, [this, azione = std::move(azione)] {
        // a field being edited is settled before the button acts on it
        azione();
    });
    if (!pulsanti_.contains(p->accessibleName()))
        pulsanti_.insert(p->accessibleName(), p);
    return p;
}

QCheckBox* GestDoc::nuovaOpzione(const QString& didascalia, QWidget* padre)
{
    auto* c = new QCheckBox(didascalia, padre);
    QString nome = didascalia;
    nome.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    c->setAccessibleName(nome);
    c->setObjectName(nome);
    opzioni_.insert(nome, c);
    return c;
}

QWidget* GestDoc::paginaElenco()
{
    auto* pagina = new QWidget(this);
    auto* l = new QVBoxLayout(pagina);
    auto* tipi = new QGridLayout;
    int n = 0;
    for (const TipoDocumento& t : TipiDocumento())
        if (!t.pulsante.isEmpty()) {
            const int numeroTipo = t.numero;
            tipi->addWidget(nuovoPulsante(t.pulsante, pagina, [this, numeroTipo] { scegliTipo(numeroTipo); }), n / 6, n % 6);
            ++n;
        }
    l->addLayout(tipi);
    auto* f = new QGridLayout;
    nuovoCampo(QStringLiteral("Dal:"), pagina, f, 0, 0);
    nuovoCampo(QStringLiteral("Al:"), pagina, f, 0, 2);
    nuovoCampo(QStringLiteral("FILTRO:"), pagina, f, 0, 4);
    AllInvio(testo(QStringLiteral("FILTRO:")), [this] { caricaElenco(); });
    auto* opzioni = new QHBoxLayout;
    for (const QString& o : QStringList{"CLIENTE", "TITOLARE", "CITTA", "PROV", "INT. ESTERNI"}) {
        auto* r = new QRadioButton(o, pagina);
        r->setAccessibleName(o);
        r->setObjectName(o);
        filtri_.insert(o, r);
        opzioni->addWidget(r);
    }
    filtri_.value(QStringLiteral("CLIENTE"))->setChecked(true);
    filtri_.value(QStringLiteral("INT. ESTERNI"))->setVisible(false);
    f->addLayout(opzioni, 1, 0, 1, 6);
    f->addWidget(nuovoPulsante(QStringLiteral("FILTRA"), pagina, [this] { caricaElenco(); }), 1, 6);
    l->addLayout(f);
    modelloElenco_ = new QStandardItemModel(0, 7, this);
    modelloElenco_->setHorizontalHeaderLabels(colonneElenco(TipoDocumento{}));
    elenco_ = GrigliaElenco(modelloElenco_, pagina);
    elenco_->setAccessibleName(QStringLiteral("GrigliaDoc"));
    elenco_->setObjectName(QStringLiteral("GrigliaDoc"));
    connect(elenco_, &QTableView::doubleClicked, this, [this] { apriDallElenco(); });
    AllInvio(elenco_, [this] { apriDallElenco(); });
    l->addWidget(elenco_, 1);
    auto* p = new QHBoxLayout;
    p->addWidget(nuovoPulsante(QStringLiteral("APRI"), pagina, [this] { apriDallElenco(); }));
    p->addWidget(nuovoPulsante(QStringLiteral("NUOVO"), pagina, [this] { nuovo(); }));
    p->addWidget(nuovoPulsante(QStringLiteral("VAI AL NR...."), pagina, [this] { vaiAlNumero(); }));
    p->addWidget(nuovoPulsante(QStringLiteral("EXIT"), pagina, [this] { done(QDialog::Accepted); }));
    l->addLayout(p);
    return pagina;
}

QWidget* GestDoc::paginaDocumento()
{
    auto* pagina = new QWidget(this);
    auto* g = new QGridLayout(pagina);
    g->addWidget(zonaTestata(), 0, 0);
    g->addWidget(zonaTrasporto(), 0, 1);
    auto* destra = new QVBoxLayout;
    destra->addWidget(zonaRiparazione());
    destra->addWidget(zonaNoleggio());
    g->addLayout(destra, 0, 2);
    g->addWidget(zonaRiga(), 1, 0, 1, 3);
    g->addWidget(zonaVarianti(), 2, 2);
    modelloRighe_ = new ModelloRigheDocumento(&documento_, this);
    righe_ = GrigliaElenco(modelloRighe_, pagina);
    righe_->setAccessibleName(QStringLiteral("RIGHE DOCUMENTO"));
    righe_->setObjectName(QStringLiteral("RIGHE DOCUMENTO"));
    connect(righe_, &QTableView::doubleClicked, this, [this] { richiamaRiga(); });
    g->addWidget(righe_, 2, 0, 1, 2);
    g->addWidget(zonaTotali(), 3, 0, 1, 3);
    g->addWidget(zonaAzioni(), 4, 0, 1, 3);
    g->setRowStretch(2, 1);
    return pagina;
}

QWidget* GestDoc::zonaTestata()
{
    auto* zona = new QGroupBox(pagine_);
    auto* g = new QGridLayout(zona);
    nuovoCampo(QStringLiteral("Nr:"), zona, g, 0, 0)->setReadOnly(true);
    QLineEdit* dataDoc = nuovoCampo(QStringLiteral("Data:"), zona, g, 0, 2);
    AllInvio(dataDoc, [this, dataDoc] {
        const QDate d = dataDa(dataDoc);
        const QDate lavoro = sessione().DataLavoro.isValid() ? sessione().DataLavoro : QDate::currentDate();
        if (d.isValid() && d.year() != lavoro.year())
            ShowChoice(QStringLiteral("Data non coerente con l'anno in corso"));
        MettiFuoco(ditta_);
    });
    auto* l = new QLabel(QStringLiteral("Ditta:"), zona);
    ditta_ = new QComboBox(zona);
    ditta_->setEditable(true);
    ditta_->setInsertPolicy(QComboBox::NoInsert);
    // the search decides, not the list's own completion of a part of a name
    ditta_->setCompleter(nullptr);
    ditta_->setAccessibleName(QStringLiteral("Ditta:"));
    ditta_->setObjectName(QStringLiteral("Ditta:"));
    l->setBuddy(ditta_);
    SelezionaAllIngresso(ditta_);
    AllInvio(ditta_->lineEdit(), [this] { cercaCliente(); });
    campi_.insert(QStringLiteral("Ditta:"), ditta_);
    g->addWidget(l, 1, 0);
    g->addWidget(ditta_, 1, 1, 1, 3);
    g->addWidget(nuovoPulsante(QStringLiteral("RICERCA CLIENTE"), zona, [this] { ricercaCliente(); }), 2, 0, 1, 2);
    g->addWidget(nuovoPulsante(QStringLiteral("SALVA CLIENTE"), zona, [this] { salvaCliente(); }), 2, 2, 1, 2);
    int riga = 3;
    for (const QString& e : QStringList{"Titolare:", "Via:", "Cap:", "Città:", "Prov.:", "P.Iva:", "C.F.:", "Tel.:", "Cell:", "E-Mail:", "Note:"}) {
        nuovoCampo(e, zona, g, riga / 2 + 2, (riga % 2) * 2);
        ++riga;
    }
    return zona;
}

QWidget* GestDoc::zonaTrasporto()
{
    auto* zona = new QGroupBox(pagine_);
    auto* g = new QGridLayout(zona);
    nuovoCampo(QStringLiteral("Destinazione:"), zona, g, 0, 0);
    nuovoCampo(QStringLiteral("Destinazione (2):"), zona, g, 1, 0);
    nuovoCampo(QStringLiteral("Porto:"), zona, g, 2, 0);
    nuovoCampo(QStringLiteral("Aspetto :"), zona, g, 3, 0);
    nuovoCampo(QStringLiteral("Colli:"), zona, g, 4, 0);
    nuovoCampo(QStringLiteral("Parte da:"), zona, g, 5, 0);
    nuovaLista(QStringLiteral("Causale:"), {}, zona, g, 6, 0);
    nuovaLista(QStringLiteral("A Mezzo:"), {}, zona, g, 7, 0);
    QLineEdit* trasporto = nuovoCampo(QStringLiteral("Trasporto:"), zona, g, 8, 0);
    QLineEdit* ora = nuovoCampo(QStringLiteral("Ora:"), zona, g, 9, 0);
    nuovaLista(QStringLiteral("Pagamento:"), {}, zona, g, 10, 0);
    nuovaLista(QStringLiteral("Banca:"), {}, zona, g, 11, 0);
    trasporto->installEventFilter(this);
    ora->installEventFilter(this);
    auto* stampa = new QVBoxLayout;
    for (const QString& o : QStringList{"STAMPO PREZZI SUL DDT", "ACCOMPAGNATORIA", "STAMPA LOGO", "STAMPA DATA && ORA"})
        stampa->addWidget(nuovaOpzione(o, zona));
    opzioni_.value(QStringLiteral("STAMPO PREZZI SUL DDT"))->setChecked(true);
    opzioni_.value(QStringLiteral("STAMPA LOGO"))->setChecked(true);
    g->addLayout(stampa, 12, 0, 1, 2);
    return zona;
}

QWidget* GestDoc::zonaRiparazione()
{
    auto* zona = new QGroupBox(QStringLiteral(" SCHEDA DI RIPARAZIONE: "), pagine_);
    zona->setAccessibleName(zona->title().trimmed());
    cornici_.insert(zona->title(), zona);
    auto* g = new QGridLayout(zona);
    nuovoCampo(QStringLiteral("Tecnico:"), zona, g, 0, 0);
    nuovoCampo(QStringLiteral("Difetto:"), zona, g, 1, 0);
    nuovoCampo(QStringLiteral("Data Prevista Intervento:"), zona, g, 2, 0);
    nuovoCampo(QStringLiteral("Dt Riconsegna o Intervento:"), zona, g, 3, 0);
    nuovoCampo(QStringLiteral("Ora inserimento:"), zona, g, 4, 0);
    int r = 5;
    for (const QString& o : QStringList{"Pronto per la riconsegna", "Intervento Esterno", "Garanzia", "Salvataggio Dati", "Recupero Dati"})
        g->addWidget(nuovaOpzione(o, zona), r++, 0, 1, 2);
    return zona;
}

QWidget* GestDoc::zonaNoleggio()
{
    auto* zona = new QGroupBox(QStringLiteral(" NOLEGGIO: "), pagine_);
    zona->setAccessibleName(zona->title().trimmed());
    cornici_.insert(zona->title(), zona);
    auto* g = new QGridLayout(zona);
    QLineEdit* lettura = nuovoCampo(QStringLiteral("Data Lettura:"), zona, g, 0, 0);
    lettura->installEventFilter(this);
    periodo_ = new QLabel(zona);
    periodo_->setAccessibleName(QStringLiteral("Periodo:"));
    g->addWidget(periodo_, 0, 2, 1, 2);
    int r = 1;
    for (const QString& macchina : {QStringLiteral(""), QStringLiteral(" 2")})
        for (const QString& e : QStringList{"Canone", "Contatore B/N", "Nuovo B/N", "Contatore Colore", "Nuovo Colore"}) {
            nuovoCampo(e + macchina + QStringLiteral(":"), zona, g, r / 2, (r % 2) * 2);
            ++r;
        }
    zona->setVisible(false);
    return zona;
}

QWidget* GestDoc::zonaRiga()
{
    auto* zona = new QGroupBox(pagine_);
    auto* g = new QGridLayout(zona);
    int c = 0;
    for (const QString& e : {Codice, Descrizione, Um, Qta, Lordo, ScontoEuro, ScontoPercento, Netto, Importo, Iva}) {
        QLabel* l = nullptr;
        QLineEdit* campo = CampoConEtichetta(e, zona, &l);
        SelezionaAllIngresso(campo);
        g->addWidget(l, 0, c);
        g->addWidget(campo, 1, c);
        campi_.insert(e, campo);
        campo->installEventFilter(this);
        if (e != Codice && e != Descrizione && e != Um && e != Iva)
            CampoNumerico(campo);
        if (e != Codice)
            AllInvio(campo, [this, e] { confermaCampo(e); });
        ++c;
    }
    g->setColumnStretch(1, 3);
    AllInvio(testo(Codice), [this] { invioCodice(); });
    QCheckBox* omaggio = nuovaOpzione(QStringLiteral("OMAGGIO"), zona);
    AllInvio(omaggio, [this] { inserisci(!cornice(QStringLiteral(" Taglie && Colori "))->isVisible()); });
    g->addWidget(omaggio, 1, c);
    disponibile_ = new QLabel(zona);
    disponibile_->setAccessibleName(QStringLiteral("Disp:"));
    auto* lDisp = new QLabel(QStringLiteral("Disp:"), zona);
    g->addWidget(lDisp, 2, 0);
    g->addWidget(disponibile_, 2, 1);
    avviso_ = new QLabel(zona);
    avviso_->setAccessibleName(QStringLiteral("AVVISO"));
    avviso_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    g->addWidget(avviso_, 2, 2, 1, 4);
    suggerimento_ = new QLabel(QStringLiteral("[F1] CALCOLATORE"), zona);
    suggerimento_->setAccessibleName(suggerimento_->text());
    suggerimento_->setVisible(false);
    g->addWidget(suggerimento_, 2, 6, 1, 2);
    auto* p = new QHBoxLayout;
    p->addWidget(nuovoPulsante(QStringLiteral("INSERISCI"), zona, [this] { inserisci(true); }));
    p->addWidget(nuovoPulsante(QStringLiteral("CANCELLA RIGA"), zona, [this] { cancellaRiga(); }));
    p->addWidget(nuovoPulsante(QStringLiteral("RICHIAMA RIGA"), zona, [this] { richiamaRiga(); }));
    p->addWidget(nuovoPulsante(QStringLiteral("RICALCOLA"), zona, [this] { ricalcola(); }));
    p->addWidget(nuovoPulsante(QStringLiteral("FUORI MAGAZZINO [F1]"), zona, [this] { fuoriMagazzino(); }));
    g->addLayout(p, 3, 0, 1, c + 1);
    auto* info = new QGroupBox(QStringLiteral(" Info Articolo "), zona);
    info->setAccessibleName(QStringLiteral("Info Articolo"));
    auto* gi = new QGridLayout(info);
    int r = 0;
    for (const QString& e : QStringList{"CodBar Art:", "Tab. Taglie:", "Categoria:", "Collocazione:", "Stagione:", "Marca:", "Fornitore:", "Listino:"}) {
        auto* le = new QLabel(e, info);
        auto* v = new QLabel(info);
        v->setAccessibleName(e);
        gi->addWidget(le, r / 4, (r % 4) * 2);
        gi->addWidget(v, r / 4, (r % 4) * 2 + 1);
        info_.insert(e, v);
        ++r;
    }
    acquisto_ = new QLabel(info);
    acquisto_->setAccessibleName(QStringLiteral("ACQUISTO"));
    gi->addWidget(acquisto_, 2, 0, 1, 2);
    g->addWidget(info, 4, 0, 1, c + 1);
    return zona;
}

QWidget* GestDoc::zonaVarianti()
{
    auto* zona = new QGroupBox(QStringLiteral(" Taglie && Colori "), pagine_);
    zona->setAccessibleName(QStringLiteral("Taglie & Colori"));
    cornici_.insert(zona->title(), zona);
    auto* l = new QVBoxLayout(zona);
    varianti_ = new GrigliaGiacenze(zona);
    varianti_->setAccessibleName(QStringLiteral("Taglie & Colori"));
    connect(varianti_, &QTableWidget::cellClicked, this, [this](int r, int c) { sceltaVariante(r, c); });
    AllInvio(varianti_, [this] { sceltaVariante(varianti_->currentRow(), varianti_->currentColumn()); });
    l->addWidget(varianti_);
    auto* p = new QHBoxLayout;
    inserisciVariante_ = Pulsante(QStringLiteral("INSERISCI"), zona);
    connect(inserisciVariante_, &QPushButton::clicked, this, [this] { inserisci(false); });
    p->addWidget(inserisciVariante_);
    p->addWidget(nuovoPulsante(QStringLiteral("TUTTA LA RIGA"), zona, [this] { tuttaLaRiga(); }));
    p->addWidget(nuovoPulsante(QStringLiteral("FINE"), zona, [this] { chiudiVarianti(); }));
    l->addLayout(p);
    zona->setVisible(false);
    return zona;
}

QWidget* GestDoc::zonaTotali()
{
    auto* zona = new QGroupBox(pagine_);
    auto* g = new QGridLayout(zona);
    int c = 0;
    for (const QString& e : QStringList{"Pezzi:", "Imp.Lordo:", "Sconto:", "Imp. Netto:", "Imposta:", "Spese:", "Acconto:", "TOTALE FATTURA."}) {
        auto* l = new QLabel(e, zona);
        auto* campo = new QLineEdit(zona);
        campo->setAccessibleName(e == QStringLiteral("Imp.Lordo:") ? QStringLiteral("Totale Imp.Lordo:") : e);
        l->setBuddy(campo);
        const bool scritto = e == QStringLiteral("Sconto:") || e == QStringLiteral("Spese:") || e == QStringLiteral("Acconto:");
        campo->setReadOnly(!scritto);
        if (scritto) {
            CampoNumerico(campo);
            SelezionaAllIngresso(campo);
            AllInvio(campo, [this] {
                leggiTestata();
                mostraTotali();
                focusNextChild();
            });
        } else {
            campo->setFocusPolicy(Qt::NoFocus);
        }
        g->addWidget(l, 0, c);
        g->addWidget(campo, 1, c);
        totali_.insert(e, campo);
        ++c;
    }
    return zona;
}

QWidget* GestDoc::zonaAzioni()
{
    auto* zona = new QWidget(pagine_);
    auto* g = new QGridLayout(zona);
    g->setContentsMargins(0, 0, 0, 0);
    const QList<std::pair<QString, std::function<void()>>> voci = {
        {"SALVA", [this] { salva(); }},
        {"DUPLICA", [this] { duplica(); }},
        {"ELIMINA", [this] { elimina(); }},
        {"STAMPA", [this] { stampa(); }},
        {"ETICHETTA", [this] { etichetta(); }},
        {"RICEVUTA", [this] { ricevuta(); }},
        {"INVIA E-MAIL", [] { ShowChoice(QStringLiteral("LA FUNZIONE INVIA E-MAIL NON E' ANCORA DISPONIBILE IN QUESTA VERSIONE")); }},
        {"INSERISCI AUTOMATICO DA GIACENZA", [this] { daGiacenza(); }},
        {"INSERISCI AUTOMATICO DA MOVIMENTI", [this] { daMovimenti(); }},
        {"SCARICA ARTICOLI DEL PREVENTIVO", [this] { scaricaPreventivo(); }},
        {"REGISTRA TUTTI GLI ARTICOLI AL COSTO", [this] { alCosto(); }},
        {"ELENCO", [this] { pagine_->setCurrentIndex(0); }},
    };
    int i = 0;
    for (const auto& [didascalia, azione] : voci) {
        g->addWidget(nuovoPulsante(didascalia, zona, azione), i / 6, i % 6);
        ++i;
    }
    QCheckBox* acquisto = nuovaOpzione(QStringLiteral("USA PREZZO D'ACQUISTO"), zona);
    connect(acquisto, &QCheckBox::toggled, this, [this](bool si) { regole_.prezzoAcquisto = si; });
    g->addWidget(acquisto, i / 6, i % 6);
    return zona;
}

// ---------------------------------------------------------------- lookups for callers

QLineEdit* GestDoc::testo(const QString& etichetta) const
{
    return qobject_cast<QLineEdit*>(campi_.value(etichetta));
}

QLineEdit* GestDoc::totale(const QString& etichetta) const
{
    return totali_.value(etichetta);
}

QPushButton* GestDoc::pulsante(const QString& didascalia) const
{
    return pulsanti_.value(didascalia);
}

QCheckBox* GestDoc::opzione(const QString& didascalia) const
{
    return opzioni_.value(didascalia);
}

QRadioButton* GestDoc::filtro(const QString& didascalia) const
{
    return filtri_.value(didascalia);
}

QGroupBox* GestDoc::cornice(const QString& titolo) const
{
    return cornici_.value(titolo);
}

bool GestDoc::suDocumento() const
{
    return pagine_->currentIndex() == 1;
}

bool GestDoc::protetto(const std::function<void()>& lavoro)
{
    try {
        lavoro();
        return true;
    } catch (const ErroreDatabase& e) {
        QApplication::restoreOverrideCursor();
        ShowChoice(QStringLiteral("ERRORE NELL'ARCHIVIO: ") + e.testo);
        return false;
    }
}

// ---------------------------------------------------------------- keys

bool GestDoc::eventFilter(QObject* oggetto, QEvent* evento)
{
    auto* campo = qobject_cast<QLineEdit*>(oggetto);
    if (!campo)
        return QDialog::eventFilter(oggetto, evento);
    const QString nome = campo->accessibleName();
    if (evento->type() == QEvent::FocusIn) {
        if (nome == Lordo)
            suggerimento_->setVisible(true);
        else if (nome == Um && campo->text().trimmed().isEmpty())
            campo->setText(QStringLiteral("PZ"));
        else if (nome == Qta && campo->text().trimmed().isEmpty())
            campo->setText(QStringLiteral("1"));
        else if (nome == Iva && campo->text().trimmed().isEmpty())
            campo->setText(regole_.ivaAgevolata() ? QStringLiteral("4") : QStringLiteral("22"));
        else if ((nome == QStringLiteral("Trasporto:") || nome == QStringLiteral("Data Lettura:")) && !dataDa(campo).isValid())
            campo->setText(testoData(documento_.testata.DatDoc));
        else if (nome == QStringLiteral("Ora:") && !QTime::fromString(campo->text().trimmed(), QStringLiteral("hh:mm")).isValid())
            campo->setText(QTime::currentTime().toString(QStringLiteral("hh:mm")));
        RiselezionaSeAttivo(campo);
    } else if (evento->type() == QEvent::FocusOut && nome == Lordo) {
        suggerimento_->setVisible(false);
    } else if (evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (nome == Codice && tasto == Qt::Key_F1) {
            fuoriMagazzino();
            return true;
        }
        if (nome == Codice && !static_cast<QKeyEvent*>(evento)->text().isEmpty())
            prezziListino_ = {};
        if (nome == Lordo && (tasto == Qt::Key_Up || tasto == Qt::Key_Down)) {
            cicloListino(tasto == Qt::Key_Up ? 1 : -1);
            return true;
        }
        if (nome == Lordo && tasto == Qt::Key_F1) {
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
        pagine_->setCurrentIndex(0);
        elenco_->setFocus();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// ---------------------------------------------------------------- list page

void GestDoc::scegliTipo(int numero)
{
    auto tipo = TipoDocumentoNumero(numero);
    if (!tipo)
        return;
    if (tipo->ddt) {
        const bool fornitore =
            ShowChoice(QStringLiteral("SELEZIONA MODALITA' DDT:"), QStringLiteral("FORNITORE"), QStringLiteral("CLIENTE")) == 1;
        tipo = TipoDocumentoNumero(numero, fornitore);
    }
    impostaTipo(*tipo);
    if (tipo->ddt)
        opzioni_.value(QStringLiteral("USA PREZZO D'ACQUISTO"))->setChecked(tipo->ddtFornitore());
    caricaElenco();
    elenco_->setFocus();
}

void GestDoc::impostaTipo(const TipoDocumento& tipo)
{
    tipo_ = tipo;
    regole_.numeroTipo = tipo.numero;
    setWindowTitle(tipo.titolo);
    setAccessibleName(tipo.titolo);
    cornici_.value(QStringLiteral(" NOLEGGIO: "))->setVisible(tipo.noleggio);
    filtri_.value(QStringLiteral("INT. ESTERNI"))->setVisible(tipo.riparazione);
    if (!tipo.riparazione && filtri_.value(QStringLiteral("INT. ESTERNI"))->isChecked())
        filtri_.value(QStringLiteral("CLIENTE"))->setChecked(true);
    modelloElenco_->setHorizontalHeaderLabels(colonneElenco(tipo));
}

void GestDoc::caricaElenco()
{
    modelloElenco_->removeRows(0, modelloElenco_->rowCount());
    elencati_.clear();
    if (!tipo_.valido())
        return;
    CriteriDocumenti c;
    c.tipo = tipo_.tipo;
    c.testo = testo(QStringLiteral("FILTRO:"))->text().trimmed();
    c.dal = dataDa(testo(QStringLiteral("Dal:")));
    c.al = dataDa(testo(QStringLiteral("Al:")));
    const QList<std::pair<QString, FiltroDocumenti>> filtri = {
        {"CLIENTE", FiltroDocumenti::Cliente}, {"TITOLARE", FiltroDocumenti::Titolare}, {"CITTA", FiltroDocumenti::Citta},
        {"PROV", FiltroDocumenti::Provincia}, {"INT. ESTERNI", FiltroDocumenti::InterventiEsterni}};
    for (const auto& [nome, f] : filtri)
        if (filtri_.value(nome)->isChecked())
            c.filtro = f;
    protetto([&] { elencati_ = ElencoDocumenti(c); });
    for (const TestataDocumento& t : elencati_) {
        QList<QStandardItem*> riga;
        const bool riparazione = tipo_.riparazione;
        for (const QString& v : {QString::number(t.ID), QString::number(t.NrDoc), testoData(t.DatDoc), t.Ditta, t.Titol,
                                 riparazione ? t.Difetto : t.Citta,
                                 riparazione ? (t.Pronto ? QStringLiteral("☑") : QStringLiteral("☐")) : t.Prov})
            riga << new QStandardItem(v);
        modelloElenco_->appendRow(riga);
    }
}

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

void GestDoc::nuovo()
{
    if (!tipo_.valido())
        return;
    Documento d;
    d.tipo = tipo_;
    d.testata.DatDoc = sessione().DataLavoro.isValid() ? sessione().DataLavoro : QDate::currentDate();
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
    documento_ = d;
    if (documento_.tipo.valido() && documento_.tipo.numero != tipo_.numero)
        impostaTipo(documento_.tipo);
    regole_.listino = documento_.testata.NrList;
    if (documento_.tipo.noleggio && !documento_.noleggio)
        documento_.noleggio = LetturaNoleggio{};
    mostraTestata();
    svuotaVoce();
    chiudiVarianti();
    mostraTotali();
    statoPulsanti();
    pagine_->setCurrentIndex(1);
}

void GestDoc::statoPulsanti()
{
    const bool memorizzato = !documento_.nuovo();
    for (const QString& p : QStringList{"DUPLICA", "RICEVUTA", "STAMPA", "INVIA E-MAIL", "ETICHETTA", "ELIMINA"})
        pulsanti_.value(p)->setEnabled(memorizzato);
    pulsanti_.value(QStringLiteral("SCARICA ARTICOLI DEL PREVENTIVO"))->setEnabled(memorizzato && documento_.tipo.preventivo);
}

void GestDoc::mostraTestata()
{
    const TestataDocumento& t = documento_.testata;
    const auto scrivi = [this](const char* e, const QString& v) {
        if (auto* c = qobject_cast<QLineEdit*>(campi_.value(QString::fromUtf8(e))))
            c->setText(v);
        else if (auto* l = qobject_cast<QComboBox*>(campi_.value(QString::fromUtf8(e))))
            l->setCurrentText(v);
    };
    scrivi("Nr:", t.NrDoc == 0 ? QString() : QString::number(t.NrDoc));
    scrivi("Data:", testoData(t.DatDoc));
    scrivi("Ditta:", t.Ditta);
    scrivi("Titolare:", t.Titol);
    scrivi("Via:", t.Via);
    scrivi("Cap:", t.Cap);
    scrivi("Città:", t.Citta);
    scrivi("Prov.:", t.Prov);
    scrivi("P.Iva:", t.Piva);
    scrivi("C.F.:", t.CodFisc);
    scrivi("Tel.:", t.Tel);
    scrivi("Cell:", t.Cell);
    scrivi("E-Mail:", email_);
    scrivi("Note:", t.Note);
    scrivi("Destinazione:", t.Dest);
    scrivi("Destinazione (2):", t.Dest2);
    scrivi("Porto:", t.Porto);
    scrivi("Aspetto :", t.Aspetto);
    scrivi("Colli:", t.Colli);
    scrivi("Parte da:", t.Sede);
    scrivi("Causale:", t.Causale);
    scrivi("A Mezzo:", t.Corriere);
    scrivi("Trasporto:", testoData(t.DatTra));
    scrivi("Ora:", t.OraTra);
    scrivi("Pagamento:", t.Pagam);
    scrivi("Banca:", t.Banca);
    scrivi("Tecnico:", t.Tecnico);
    scrivi("Difetto:", t.Difetto);
    scrivi("Data Prevista Intervento:", testoData(t.DtPrev));
    scrivi("Dt Riconsegna o Intervento:", testoData(t.DtRes));
    scrivi("Ora inserimento:", t.Ora);
    opzioni_.value(QStringLiteral("Pronto per la riconsegna"))->setChecked(t.Pronto);
    opzioni_.value(QStringLiteral("Intervento Esterno"))->setChecked(t.Esterno);
    opzioni_.value(QStringLiteral("Garanzia"))->setChecked(t.GARANZIA);
    opzioni_.value(QStringLiteral("Salvataggio Dati"))->setChecked(t.Salvataggio);
    opzioni_.value(QStringLiteral("Recupero Dati"))->setChecked(t.Recupero);
    totali_.value(QStringLiteral("Sconto:"))->setText(testoNumero(t.Aliq));
    totali_.value(QStringLiteral("Spese:"))->setText(t.Spese.toDisplay());
    totali_.value(QStringLiteral("Acconto:"))->setText(t.Acconto.toDisplay());
    const LetturaNoleggio l = documento_.noleggio.value_or(LetturaNoleggio{});
    scrivi("Data Lettura:", testoData(l.DataLettura));
    periodo_->setText(l.Periodo);
    for (const PeriodoNoleggio& p : PeriodiNoleggio())
        if (p.codice == l.Periodo)
            periodo_->setText(p.didascalia);
    for (const auto& [m, suffisso] : {std::pair{&l.prima, ""}, std::pair{&l.seconda, " 2"}}) {
        const QString s = QString::fromLatin1(suffisso) + QStringLiteral(":");
        testo(QStringLiteral("Canone") + s)->setText(m->Canon.toDisplay());
        testo(QStringLiteral("Contatore B/N") + s)->setText(QString::number(m->ContatB));
        testo(QStringLiteral("Contatore Colore") + s)->setText(QString::number(m->ContatC));
        testo(QStringLiteral("Nuovo B/N") + s)->setText(m->ContNewB == 0 ? QString() : QString::number(m->ContNewB));
        testo(QStringLiteral("Nuovo Colore") + s)->setText(m->ContNewC == 0 ? QString() : QString::number(m->ContNewC));
    }
}

void GestDoc::leggiTestata()
{
    TestataDocumento& t = documento_.testata;
    const auto leggi = [this](const char* e) {
        const QWidget* w = campi_.value(QString::fromUtf8(e));
        if (const auto* c = qobject_cast<const QLineEdit*>(w))
            return c->text().trimmed();
        if (const auto* l = qobject_cast<const QComboBox*>(w))
            return l->currentText().trimmed();
        return QString();
    };
    const auto dataCampo = [this](const char* e) { return dataDa(testo(QString::fromUtf8(e))); };
    if (dataCampo("Data:").isValid())
        t.DatDoc = dataCampo("Data:");
    t.Ditta = leggi("Ditta:");
    t.Titol = leggi("Titolare:");
    t.Via = leggi("Via:");
    t.Cap = leggi("Cap:");
    t.Citta = leggi("Città:");
    t.Prov = leggi("Prov.:");
    t.Piva = leggi("P.Iva:");
    t.CodFisc = leggi("C.F.:");
    t.Tel = leggi("Tel.:");
    t.Cell = leggi("Cell:");
    email_ = leggi("E-Mail:");
    t.Note = leggi("Note:");
    t.NrList = regole_.listino;
    t.Dest = leggi("Destinazione:");
    t.Dest2 = leggi("Destinazione (2):");
    t.Porto = leggi("Porto:");
    t.Aspetto = leggi("Aspetto :");
    t.Colli = leggi("Colli:");
    t.Sede = leggi("Parte da:");
    t.Causale = leggi("Causale:");
    t.Corriere = leggi("A Mezzo:");
    t.DatTra = dataCampo("Trasporto:");
    t.OraTra = leggi("Ora:");
    t.Pagam = leggi("Pagamento:");
    t.Banca = leggi("Banca:");
    t.Tecnico = leggi("Tecnico:");
    t.Difetto = leggi("Difetto:");
    t.DtPrev = dataCampo("Data Prevista Intervento:");
    t.DtRes = dataCampo("Dt Riconsegna o Intervento:");
    t.Ora = leggi("Ora inserimento:");
    t.Pronto = opzioni_.value(QStringLiteral("Pronto per la riconsegna"))->isChecked();
    t.Esterno = opzioni_.value(QStringLiteral("Intervento Esterno"))->isChecked();
    t.GARANZIA = opzioni_.value(QStringLiteral("Garanzia"))->isChecked();
    t.Salvataggio = opzioni_.value(QStringLiteral("Salvataggio Dati"))->isChecked();
    t.Recupero = opzioni_.value(QStringLiteral("Recupero Dati"))->isChecked();
    t.Aliq = numero(totali_.value(QStringLiteral("Sconto:")));
    t.Spese = ImportoDigitato(totali_.value(QStringLiteral("Spese:")));
    t.Acconto = ImportoDigitato(totali_.value(QStringLiteral("Acconto:")));
    if (documento_.noleggio) {
        LetturaNoleggio& l = *documento_.noleggio;
        l.DataLettura = dataCampo("Data Lettura:");
        for (const auto& [m, suffisso] : {std::pair{&l.prima, ""}, std::pair{&l.seconda, " 2"}}) {
            const QString s = QString::fromLatin1(suffisso) + QStringLiteral(":");
            m->Canon = ImportoDigitato(testo(QStringLiteral("Canone") + s));
            m->ContatB = testo(QStringLiteral("Contatore B/N") + s)->text().toInt();
            m->ContatC = testo(QStringLiteral("Contatore Colore") + s)->text().toInt();
            m->ContNewB = testo(QStringLiteral("Nuovo B/N") + s)->text().toInt();
            m->ContNewC = testo(QStringLiteral("Nuovo Colore") + s)->text().toInt();
        }
    }
}

void GestDoc::mostraTotali()
{
    const TotaliDocumento t = Ricalcola(documento_);
    totali_.value(QStringLiteral("Pezzi:"))->setText(testoNumero(t.pezzi));
    totali_.value(QStringLiteral("Imp.Lordo:"))->setText(t.lordo.toString());
    totali_.value(QStringLiteral("Imp. Netto:"))->setText(t.imponibile.toString());
    totali_.value(QStringLiteral("Imposta:"))->setText(t.imposta.toString());
    totali_.value(QStringLiteral("TOTALE FATTURA."))->setText(t.totale.toString());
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
    const QString chiave = ditta_->currentText().trimmed();
    if (chiave.isEmpty()) {
        MettiFuoco(testo(QStringLiteral("Titolare:")));
        return;
    }
    QList<RigaRicercaCliente> trovati;
    if (!protetto([&] { trovati = RicercaClienti(chiave, OrdineRicercaClienti::Nominativo); }))
        return;
    if (trovati.isEmpty()) {
        leggiTestata();
        IntestaDocumento(documento_.testata, Cliente{});
        documento_.testata.Ditta = chiave;
        email_.clear();
        regole_.listino = 0;
        mostraTestata();
        mostraTotali();
        MettiFuoco(testo(QStringLiteral("Titolare:")));
        return;
    }
    applicaCliente(trovati.size() == 1 ? trovati.first().Nominativo : sceltaCliente_(chiave));
}

void GestDoc::ricercaCliente()
{
    applicaCliente(sceltaCliente_(ditta_->currentText().trimmed()));
}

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
    regole_.listino = documento_.testata.NrList;
    if (documento_.tipo.noleggio)
        documento_.noleggio = LetturaDaContratto(*c);
    mostraTestata();
    mostraTotali();
    MettiFuoco(testo(QStringLiteral("Note:")));
}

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
    if (esito.id != 0 && ditta_->findText(documento_.testata.Ditta) < 0)
        ditta_->addItem(documento_.testata.Ditta);
}

// ---------------------------------------------------------------- row entry

void GestDoc::fuoriMagazzino()
{
    svuotaVoce();
    voce_.codice = Libera;
    voce_.iva = regole_.ivaAgevolata() ? 4 : 22;
    mostraVoce();
    MettiFuoco(testo(Descrizione));
}

void GestDoc::invioCodice()
{
    const QString chiave = testo(Codice)->text().trimmed().toUpper();
    if (chiave.isEmpty()) {
        MettiFuoco(testo(Codice));
        return;
    }
    if (chiave == Libera) {
        fuoriMagazzino();
        return;
    }
    svuotaVoce();
    testo(Codice)->setText(chiave);
    std::optional<Articolo> articolo;
    std::optional<Variante> variante;
    const bool fatto = protetto([&] {
        bool cifre = !chiave.isEmpty();
        for (const QChar c : chiave)
            cifre = cifre && c.isDigit();
        if (cifre)
            variante = CercaVariante(QString(), chiave);
        QString codice = variante ? variante->codice : chiave;
        if (!variante) {
            QString barcode;
            if (!CercaArticolo(codice, barcode, ScegliConFiltroAnag(this)))
                return;
        }
        articolo = LeggiArticolo(codice);
    });
    if (!fatto)
        return;
    if (!articolo) {
        ShowChoice(QStringLiteral("ARTICOLO NON TROVATO"));
        MettiFuoco(testo(Codice));
        return;
    }
    voce_ = VoceDaArticolo(*articolo, regole_);
    mostraArticolo(*articolo);
    if (variante) {
        voce_.varianteBarcode = QString::number(variante->barcode);
        voce_.taglia = variante->descrizioneTaglia.trimmed();
        voce_.colore = variante->descrizioneColore.trimmed();
        mostraVoce();
        MettiFuoco(testo(Qta));
        return;
    }
    mostraVoce();
    if (!articolo->TabTag.trimmed().isEmpty()) {
        bool mostrata = false;
        protetto([&] {
            const MatriceVarianti m = CaricaVarianti(articolo->Codice);
            if (m.barcode.isEmpty())
                return;
            varianti_->mostra(CaricaList(articolo->Codice, articolo->TabTag));
            mostrata = true;
        });
        if (mostrata) {
            cornici_.value(QStringLiteral(" Taglie && Colori "))->setVisible(true);
            varianti_->setFocus();
            varianti_->setCurrentCell(0, GrigliaGiacenze::PrimaTaglia);
            return;
        }
    }
    MettiFuoco(testo(Qta));
}

void GestDoc::mostraArticolo(const Articolo& a)
{
    prezziListino_ = PrezziListino(a);
    matricola_ = a.Matricola;
    disponibile_->setText(QString::number(a.Qta));
    avviso_->setText(AvvisoScorta(a, !testo(QStringLiteral("Titolare:"))->text().trimmed().isEmpty()));
    info_.value(QStringLiteral("CodBar Art:"))->setText(a.CodBarre == 0 ? QString() : QString::number(a.CodBarre));
    info_.value(QStringLiteral("Tab. Taglie:"))->setText(a.TabTag);
    info_.value(QStringLiteral("Categoria:"))->setText(a.Categ);
    info_.value(QStringLiteral("Collocazione:"))->setText(a.Colloc);
    info_.value(QStringLiteral("Stagione:"))->setText(a.Stagione);
    info_.value(QStringLiteral("Marca:"))->setText(a.Marca);
    info_.value(QStringLiteral("Fornitore:"))->setText(a.F[0]);
    info_.value(QStringLiteral("Listino:"))->setText(a.prezzi.Cons.toDisplay());
    acquisto_->setText(AcquistoCamuffato(AcquistoIvato(a.prezzi)));
}

void GestDoc::leggiVoce()
{
    voce_.codice = testo(Codice)->text().trimmed().toUpper();
    voce_.descrizione = testo(Descrizione)->text().trimmed();
    voce_.um = testo(Um)->text().trimmed();
    voce_.quantita = numero(testo(Qta));
    voce_.lordo = ImportoDigitato(testo(Lordo));
    voce_.scontoEuro = ImportoDigitato(testo(ScontoEuro));
    voce_.scontoPercento = numero(testo(ScontoPercento));
    voce_.netto = ImportoDigitato(testo(Netto));
    voce_.importo = ImportoDigitato(testo(Importo));
    voce_.iva = numero(testo(Iva));
    voce_.omaggio = opzioni_.value(QStringLiteral("OMAGGIO"))->isChecked();
}

void GestDoc::mostraVoce()
{
    testo(Codice)->setText(voce_.codice);
    testo(Descrizione)->setText(voce_.descrizione);
    testo(Um)->setText(voce_.um);
    testo(Qta)->setText(voce_.codice.isEmpty() ? QString() : testoNumero(voce_.quantita));
    testo(Lordo)->setText(voce_.lordo.toDisplay());
    testo(ScontoEuro)->setText(voce_.scontoEuro.toDisplay());
    testo(ScontoPercento)->setText(testoNumero(voce_.scontoPercento));
    testo(Netto)->setText(voce_.netto.toDisplay());
    testo(Importo)->setText(voce_.importo.toDisplay());
    testo(Iva)->setText(voce_.codice.isEmpty() ? QString() : testoNumero(voce_.iva, 2));
    opzioni_.value(QStringLiteral("OMAGGIO"))->setChecked(voce_.omaggio);
}

void GestDoc::svuotaVoce()
{
    voce_ = VoceRiga{};
    voce_.quantita = 0;
    matricola_ = false;
    mostraVoce();
    avviso_->clear();
    disponibile_->clear();
    acquisto_->clear();
    for (QLabel* l : info_)
        l->clear();
}

void GestDoc::confermaCampo(const QString& etichetta)
{
    const Money importoPrima = voce_.importo;
    leggiVoce();
    if (etichetta == Lordo)
        ConfermaLordo(voce_);
    else if (etichetta == ScontoEuro)
        ConfermaScontoEuro(voce_);
    else if (etichetta == ScontoPercento)
        ConfermaScontoPercento(voce_);
    else if (etichetta == Importo && voce_.importo != importoPrima)
        ConfermaImporto(voce_);
    else if (etichetta == Netto)
        ConfermaNetto(voce_);
    mostraVoce();
    static const QStringList ordine = {Codice, Descrizione, Um, Qta, Lordo, ScontoEuro, ScontoPercento, Netto, Importo, Iva};
    const int i = int(ordine.indexOf(etichetta));
    if (i + 1 < ordine.size())
        MettiFuoco(campi_.value(ordine.at(i + 1)));
    else
        opzioni_.value(QStringLiteral("OMAGGIO"))->setFocus(Qt::TabFocusReason);
}

void GestDoc::cicloListino(int passo)
{
    posizioneListino_ = PosizioneListino(posizioneListino_, passo);
    testo(Lordo)->setText(prezziListino_[posizioneListino_].toPlain(2).rightJustified(11));
    RiselezionaSeAttivo(testo(Lordo));
}

void GestDoc::calcolatore()
{
    Calcolatrice c(testo(Lordo)->text().trimmed(), testo(Iva)->text().trimmed(), this);
    if (c.exec() == QDialog::Accepted)
        testo(Lordo)->setText(c.totale());
    MettiFuoco(testo(Lordo));
}

void GestDoc::inserisci(bool svuota)
{
    if (testo(Codice)->text().trimmed().isEmpty())
        return;
    leggiVoce();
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
    if (svuota) {
        svuotaVoce();
        MettiFuoco(testo(Codice));
    } else {
        varianti_->setFocus();
    }
}

void GestDoc::aggiungiRiga(RigaDocumento riga)
{
    documento_.righe << std::move(riga);
    leggiTestata();
    mostraTotali();
    righe_->scrollToBottom();
}

void GestDoc::sceltaVariante(int riga, int colonna)
{
    const auto scelta = varianti_->sceltaIn(riga, colonna);
    if (!scelta)
        return;
    leggiVoce();
    voce_.varianteBarcode = scelta->barcode == 0 ? QString() : QString::number(scelta->barcode);
    voce_.taglia = scelta->taglia;
    voce_.colore = scelta->colore;
    voce_.quantita = scelta->quantita;
    disponibile_->setText(QString::number(scelta->quantita));
    avviso_->setText(AvvisoQuantita(scelta->quantita));
    mostraVoce();
    MettiFuoco(testo(Qta));
}

void GestDoc::tuttaLaRiga()
{
    const int riga = varianti_->currentRow();
    if (testo(Codice)->text().trimmed().isEmpty() || riga < 0)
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

void GestDoc::chiudiVarianti()
{
    QGroupBox* cornice = cornici_.value(QStringLiteral(" Taglie && Colori "));
    if (!cornice->isVisible() && varianti_->rowCount() == 0)
        return;
    cornice->setVisible(false);
    varianti_->svuota();
    svuotaVoce();
    leggiTestata();
    mostraTotali();
    MettiFuoco(testo(Codice));
}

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

void GestDoc::richiamaRiga()
{
    const int riga = righe_->currentIndex().row();
    if (riga < 0 || riga >= documento_.righe.size())
        return;
    voce_ = VoceDaRiga(documento_.righe.takeAt(riga));
    mostraVoce();
    leggiTestata();
    mostraTotali();
    MettiFuoco(testo(Codice));
}

// ---------------------------------------------------------------- document actions

void GestDoc::salva()
{
    leggiTestata();
    Documento copia = documento_;
    EsitoSalvataggio esito = EsitoSalvataggio::Salvato;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool fatto = protetto([&] { esito = Salva(copia, sessione().DataLavoro); });
    QApplication::restoreOverrideCursor();
    if (!fatto)
        return;
    if (esito == EsitoSalvataggio::SenzaIntestazione) {
        ShowChoice(AvvisoSenzaIntestazione);
        return;
    }
    opzioni_.value(QStringLiteral("USA PREZZO D'ACQUISTO"))->setChecked(false);
    const QString email = email_;
    mostra(copia);
    email_ = email;
    testo(QStringLiteral("E-Mail:"))->setText(email_);
    caricaElenco();
    for (int i = 0; i < elencati_.size(); ++i)
        if (elencati_.at(i).ID == documento_.testata.ID)
            elenco_->selectRow(i);
}

void GestDoc::duplica()
{
    if (documento_.nuovo())
        return;
    leggiTestata();
    Duplica(documento_, sessione().DataLavoro);
    mostra(documento_);
    ShowChoice(QStringLiteral("DUPLICA DOCUMENTO COMPLETATA"));
}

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
    pulsanti_.value(QStringLiteral("SCARICA ARTICOLI DEL PREVENTIVO"))->setEnabled(false);
}

void GestDoc::stampa()
{
    leggiTestata();
    OpzioniStampaDocumento o;
    o.prezzi = opzioni_.value(QStringLiteral("STAMPO PREZZI SUL DDT"))->isChecked();
    o.accompagnatoria = opzioni_.value(QStringLiteral("ACCOMPAGNATORIA"))->isChecked();
    o.logo = opzioni_.value(QStringLiteral("STAMPA LOGO"))->isChecked();
    o.dataOra = opzioni_.value(QStringLiteral("STAMPA DATA & ORA"))->isChecked();
    EsitoStampaDocumento esito;
    if (!protetto([&] { esito = StampaDocumento(documento_, o, LeggiIntestazioneDocumento()); }))
        return;
    if (!esito.riuscita())
        ShowChoice(esito.errore);
}

void GestDoc::ricevuta()
{
    leggiTestata();
    QString errore;
    if (protetto([&] { errore = StampaRicevutaRiparazione(documento_, LeggiDatiRicevuta(), sessione().StampanteTicket); })
        && !errore.isEmpty())
        ShowChoice(errore);
}

void GestDoc::etichetta()
{
    leggiTestata();
    QString errore;
    if (protetto([&] { errore = StampaEtichettaRiparazione(documento_, QStringLiteral("QL-")); }) && !errore.isEmpty())
        ShowChoice(errore);
}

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
        if (!r.articolo())
            continue;
        protetto([&] {
            if (const auto a = LeggiArticolo(r.CodP)) {
                r.PrezzoP = AcquistoIvato(a->prezzi);
            }
        });
    }
    mostraTotali();
}
