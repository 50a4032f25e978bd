#include "tables/screens/Intest.h"

#include "core/Sessione.h"
#include "core/Testo.h"
#include "stock/Articoli.h"
#include "tables/Azienda.h"
#include "tables/Contatori.h"
#include "stock/RicaricoListini.h"
#include "accounts/PartitaIva.h"
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

struct Voce {
    const char* nome;
    const char* didascalia;
};

// The company columns kept as text, in the order of the form.
const Voce DatiAzienda[] = {
    {"Intesta", "Intestazione:"}, {"Indiriz", "Indirizzo:"}, {"Cap", "Cap:"}, {"Citta", "Citta:"},
    {"Prov", "Prov.:"}, {"Piva", "Partita Iva:"}, {"CodFisc", "C. Fisc.:"}, {"Titol", "Titolare:"},
    {"Tel", "Nr. Telefono:"}, {"Tel2", "Nr. Telefono: (2)"}, {"Tel3", "Nr. Telefono: (3)"},
    {"Cell1", "Nr. Cellulare:"}, {"Cell2", "Nr. Cellulare: (2)"}, {"Fax", "Nr. di Fax:"},
    {"Sito", "Sito internet:"}, {"Mail", "E-mail:"}, {"Privacy", "Responsabile Privacy:"},
};
const Voce DatiDocumenti[] = {
    {"DocFisc", "Luogo cons.ne Doc.Fiscali:"}, {"NoteG", "Note Giornaliere:"},
    {"Aspetto", "Aspetto beni Viaggianti:"}, {"NoteGon", "Pers.ne documenti:"}, {"AnnoC", "Anno CONTABILE:"},
    {"Suff", "Suffisso Fattura (max 3 car)"}, {"ImpBol", "Marca da Bollo (regime dei minimi)"},
};
const Voce Traguardi[] = {{"I", "I° TRAGUARDO:"}, {"II", "II° TRAGUARDO:"}, {"III", "III° TRAGUARDO:"}, {"IV", "IV° TRAGUARDO:"}};
const Voce FattoriGas[] = {{"FtA", "Fattore Ambiente:"}, {"FtD", "Fattore Densità:"}};
const Voce Ricarichi[] = {{"R1", "Ric. 1:"}, {"R2", "Ric. 2:"}, {"R3", "Ric. 3:"}, {"R4", "Ric. 4:"}};
const Voce Caselle[] = {
    {"FiscAcc", "Abilita Fiscalizzazione Acconto"}, {"Listino", "Usa Listino"}, {"Automatico", "Usa Automatico"},
    {"PrimaCasa", "Abilita Fatt. Iva Agevolata"}, {"RegimeMin", "Abilita Fatt. Regime de Minimis"},
    {"Multi", "Multi Magazzino"}, {"Gasoli", "Abilita Fatturazione tipo B"}, {"Kelo", "TERMICA"},
};
// The counters frame, by kind code.
const QList<std::pair<int, const char*>> Contatori = {
    {0, "Preventivo:"}, {2, "Scontrino:"}, {3, "D.D.T.:"}, {4, "Fattura A:"}, {5, "Ordine:"},
    {7, "Nota Credito:"}, {8, "Scheda Riparaz.:"}, {9, "Fattura B:"}, {13, "Noleggio:"},
};
const int Noleggio = 13;

// The workstation settings' fields, named by their captions.
const QString Ordini = QStringLiteral("Sigla magazzino Ordini");
const QString MassimoSconto = QStringLiteral("% di massimo Sconto");
const QString Percorso = QStringLiteral("Percorso Scontrino:");
const QString Rigo1 = QStringLiteral("1° Rigo Scontrino:");
const QString Rigo2 = QStringLiteral("2° Rigo Scontrino:");
const QString Smtp = QStringLiteral("Server SMTP:");
const QString Mittente = QStringLiteral("Nome Mittente:");
const QString EmailMittente = QStringLiteral("E-mail Mittente:");
const QString BustaDescrizione = QStringLiteral("Descrizione Busta Spesa:");
const QString BustaImporto = QStringLiteral("Importo Busta Spesa:");
const QString PuntoVendita = QStringLiteral("Punto Vendita:");
const QString ScontoFisso = QStringLiteral("ScontoFisso");
const QString Protocollo = QStringLiteral("NPar");
const QString TreDecimali = QStringLiteral("3 decimali");
const QString QuattroDecimali = QStringLiteral("4 decimali");
const QString Arrotonda = QStringLiteral("Usa Arrotonda");
// The fields that hold a number with decimals; the protocol and the counters are whole numbers.
const QStringList NumeriConDecimali = {ScontoFisso, QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3"),
                                       QStringLiteral("R4"), MassimoSconto, BustaImporto};

QString testo(const QSqlRecord& riga, const QString& campo)
{
    return riga.contains(campo) ? riga.value(campo).toString() : QString();
}

// Numbers shown as the user would type them: no trailing zeros, a comma for decimals.
QString numero(const QVariant& valore)
{
    return valore.isNull() ? QString() : TestoNumero(valore.toDouble());
}

QGroupBox* riquadro(const QString& titolo, QLayout* contenuto)
{
    auto* g = new QGroupBox(titolo);
    g->setLayout(contenuto);
    return g;
}

} // namespace

Intest::Intest(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Intest"));
    setWindowTitle(QStringLiteral("INTESTAZIONE AZIENDA"));
    setAccessibleName(windowTitle());

    schede_ = new QTabWidget(this);
    schede_->setObjectName(QStringLiteral("Schede"));
    schede_->setAccessibleName(QStringLiteral("Schede"));
    schede_->addTab(paginaAzienda(), QStringLiteral("Azienda"));
    schede_->addTab(paginaDocumenti(), QStringLiteral("Documenti"));
    schede_->addTab(paginaRegistratore(), QStringLiteral("Registratore di Cassa"));
    schede_->addTab(paginaImpostazioni(), QStringLiteral("Postazione"));
    schede_->addTab(paginaPrezzi(), QStringLiteral("Prezzi"));

    auto* salva = Pulsante(QStringLiteral("&Salva"), this);
    auto* chiudi = Pulsante(QStringLiteral("CHIUDI"), this);
    connect(salva, &QPushButton::clicked, this, &Intest::salva);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(salva);
    pulsanti->addWidget(chiudi);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(schede_);
    layout->addLayout(pulsanti);

    for (QLineEdit* c : findChildren<QLineEdit*>())
        CampoDaModulo(c);
    for (const QString& n : NumeriConDecimali)
        CampoCifre(campi_.value(n), true);
    CampoCifre(campi_.value(Protocollo), false);
    for (QLineEdit* c : std::as_const(contatori_))
        CampoCifre(c, false);
    carica();
    schede_->setCurrentIndex(0);
}

QLineEdit* Intest::nuovoCampo(const QString& nome, const QString& didascalia)
{
    auto* c = new QLineEdit(this);
    c->setObjectName(nome);
    c->setAccessibleName(didascalia);
    campi_.insert(nome, c);
    return c;
}

QCheckBox* Intest::nuovaCasella(const QString& nome, const QString& didascalia)
{
    auto* c = new QCheckBox(didascalia, this);
    c->setObjectName(nome);
    c->setAccessibleName(didascalia);
    caselle_.insert(nome, c);
    return c;
}

QWidget* Intest::paginaAzienda()
{
    auto* modulo = new QFormLayout;
    for (const Voce& v : DatiAzienda)
        modulo->addRow(QString::fromUtf8(v.didascalia), nuovoCampo(QString::fromLatin1(v.nome), QString::fromUtf8(v.didascalia)));

    logo_ = new QLabel;
    logo_->setObjectName(QStringLiteral("Logo"));
    logo_->setAccessibleName(QStringLiteral("LOGO AZIENDA"));
    logo_->setFixedSize(240, 180);
    logo_->setAlignment(Qt::AlignCenter);
    logo_->setFrameShape(QFrame::Box);
    auto* colonnaLogo = new QVBoxLayout;
    colonnaLogo->addWidget(new QLabel(QStringLiteral("LOGO AZIENDA")));
    colonnaLogo->addWidget(logo_);
    colonnaLogo->addStretch();

    auto* pagina = new QWidget;
    auto* layout = new QHBoxLayout(pagina);
    layout->addLayout(modulo, 1);
    layout->addLayout(colonnaLogo);
    return pagina;
}

QWidget* Intest::paginaDocumenti()
{
    auto* modulo = new QFormLayout;
    for (const Voce& v : DatiDocumenti)
        modulo->addRow(QString::fromUtf8(v.didascalia), nuovoCampo(QString::fromLatin1(v.nome), QString::fromUtf8(v.didascalia)));
    auto* caselle = new QVBoxLayout;
    for (const Voce& v : Caselle)
        if (QString::fromLatin1(v.nome) != QStringLiteral("Kelo"))
            caselle->addWidget(nuovaCasella(QString::fromLatin1(v.nome), QString::fromUtf8(v.didascalia)));
    connect(caselle_.value(QStringLiteral("PrimaCasa")), &QCheckBox::toggled, this, &Intest::cambiataIvaAgevolata);

    auto* numeri = new QGridLayout;
    for (int i = 0; i < Contatori.size(); ++i) {
        const auto& [codice, didascalia] = Contatori[i];
        auto* etichetta = new QLabel(QString::fromUtf8(didascalia));
        auto* c = new QLineEdit(this);
        c->setObjectName(QStringLiteral("Contatore%1").arg(codice));
        c->setAccessibleName(etichetta->text());
        etichetta->setBuddy(c);
        contatori_.insert(codice, c);
        didascalieContatori_.insert(codice, etichetta);
        numeri->addWidget(etichetta, i / 2, (i % 2) * 2);
        numeri->addWidget(c, i / 2, (i % 2) * 2 + 1);
    }
    const int ultima = int(Contatori.size() + 1) / 2;
    numeri->addWidget(new QLabel(QStringLiteral("Protocollo:")), ultima, 0);
    numeri->addWidget(nuovoCampo(Protocollo, QStringLiteral("Protocollo:")), ultima, 1);
    auto* salvaNumeri = Pulsante(QStringLiteral("SALVA NUMERI"), this);
    connect(salvaNumeri, &QPushButton::clicked, this, &Intest::salvaContatori);
    numeri->addWidget(salvaNumeri, ultima, 3);

    auto* riquadri = new QHBoxLayout;
    riquadri->addWidget(riquadro(QStringLiteral("Opzioni"), caselle));
    riquadri->addWidget(riquadro(QStringLiteral(" Nr. iniziale per documenti: "), numeri), 1);

    auto* pagina = new QWidget;
    auto* layout = new QVBoxLayout(pagina);
    layout->addLayout(modulo);
    layout->addLayout(riquadri);
    layout->addStretch();
    return pagina;
}

QWidget* Intest::paginaRegistratore()
{
    auto* gruppoModelli = new QVBoxLayout;
    modelli_ = new QButtonGroup(this);
    const QStringList nomi = ModelliRegistratore();
    for (int m = 0; m < nomi.size(); ++m) {
        auto* b = new QRadioButton(nomi[m]);
        b->setObjectName(QStringLiteral("Modello%1").arg(m));
        modelli_->addButton(b, m);
        gruppoModelli->addWidget(b);
    }
    connect(modelli_, &QButtonGroup::idClicked, this, &Intest::sceltoModello);

    auto* gruppoPorte = new QVBoxLayout;
    porte_ = new QButtonGroup(this);
    for (int p : {1, 2, 3, 4, 99}) {
        auto* b = new QRadioButton(p == 99 ? QStringLiteral("LAN") : QStringLiteral("Com%1").arg(p));
        b->setObjectName(b->text());
        porte_->addButton(b, p);
        gruppoPorte->addWidget(b);
    }

    auto* gruppoTerminale = new QHBoxLayout;
    porteTerminale_ = new QButtonGroup(this);
    for (int p = 1; p <= 4; ++p) {
        auto* b = new QRadioButton(QStringLiteral("Com %1").arg(p));
        b->setObjectName(b->text());
        porteTerminale_->addButton(b, p);
        gruppoTerminale->addWidget(b);
    }

    stampante_ = new QComboBox;
    stampante_->setObjectName(QStringLiteral("StampRic"));
    stampante_->setAccessibleName(QStringLiteral("Stampante per  Ricevute:"));
    stampante_->setEditable(true);
    stampante_->addItems(QPrinterInfo::availablePrinterNames());
    stampante_->setMinimumContentsLength(24);
    avvisoStampante_ = new QLabel;
    avvisoStampante_->setObjectName(QStringLiteral("AvvisoStampante"));
    avvisoStampante_->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    connect(stampante_, &QComboBox::currentTextChanged, this, &Intest::controllaStampante);
    auto* scelta = Pulsante(QStringLiteral("Scelta Stampante"), this);
    connect(scelta, &QPushButton::clicked, this, &Intest::sceltaStampante);
    auto* rigaStampante = new QHBoxLayout;
    rigaStampante->addWidget(stampante_, 1);
    rigaStampante->addWidget(scelta);

    auto* modulo = new QFormLayout;
    modulo->addRow(QStringLiteral("IP Reg.Cassa:"), nuovoCampo(QStringLiteral("IPREG"), QStringLiteral("IP Reg.Cassa:")));
    for (const QString& d : {Percorso, Rigo1, Rigo2})
        modulo->addRow(d, nuovoCampo(d, d));
    modulo->addRow(QStringLiteral("Stampante per  Ricevute:"), rigaStampante);
    modulo->addRow(QString(), avvisoStampante_);
    modulo->addRow(QString(), nuovaCasella(QStringLiteral("Kelo"), QStringLiteral("TERMICA")));

    auto* pagina = new QWidget;
    auto* layout = new QGridLayout(pagina);
    layout->addWidget(riquadro(QStringLiteral("Registratore di Cassa: "), gruppoModelli), 0, 0, 2, 1);
    layout->addWidget(riquadro(QStringLiteral("Porta COM: "), gruppoPorte), 0, 1);
    layout->addWidget(riquadro(QStringLiteral("Terminale Formula 734"), gruppoTerminale), 1, 1);
    layout->addLayout(modulo, 2, 0, 1, 2);
    layout->setRowStretch(3, 1);
    return pagina;
}

QWidget* Intest::paginaImpostazioni()
{
    auto* modulo = new QFormLayout;
    auto* pv = nuovoCampo(PuntoVendita, PuntoVendita);
    pv->setReadOnly(true);
    modulo->addRow(PuntoVendita, pv);
    modulo->addRow(Ordini, nuovoCampo(Ordini, Ordini));
    modulo->addRow(QStringLiteral("% Sconto prefissato in vendita"), nuovoCampo(ScontoFisso, QStringLiteral("% Sconto prefissato in vendita")));
    modulo->addRow(MassimoSconto, nuovoCampo(MassimoSconto, MassimoSconto));
    modulo->addRow(QString(), nuovaCasella(Arrotonda, Arrotonda));
    for (const QString& d : {BustaDescrizione, BustaImporto, Smtp, Mittente, EmailMittente})
        modulo->addRow(d, nuovoCampo(d, d));
    auto* decimali = new QHBoxLayout;
    decimali->addWidget(nuovaCasella(TreDecimali, TreDecimali));
    decimali->addWidget(nuovaCasella(QuattroDecimali, QuattroDecimali));
    decimali->addStretch();
    modulo->addRow(QStringLiteral("Decimali prezzi:"), decimali);

    auto* pagina = new QWidget;
    auto* layout = new QVBoxLayout(pagina);
    layout->addLayout(modulo);
    layout->addStretch();
    return pagina;
}

QWidget* Intest::paginaPrezzi()
{
    auto* ricarichi = new QFormLayout;
    for (const Voce& v : Ricarichi)
        ricarichi->addRow(QString::fromUtf8(v.didascalia), nuovoCampo(QString::fromLatin1(v.nome), QString::fromUtf8(v.didascalia)));
    auto* ricalcola = Pulsante(QStringLiteral("Ricalcola"), this);
    connect(ricalcola, &QPushButton::clicked, this, &Intest::ricalcola);
    ricarichi->addRow(QString(), ricalcola);

    auto* traguardi = new QFormLayout;
    for (const Voce& v : Traguardi)
        traguardi->addRow(QString::fromUtf8(v.didascalia), nuovoCampo(QString::fromLatin1(v.nome), QString::fromUtf8(v.didascalia)));
    auto* gas = new QFormLayout;
    for (const Voce& v : FattoriGas)
        gas->addRow(QString::fromUtf8(v.didascalia), nuovoCampo(QString::fromLatin1(v.nome), QString::fromUtf8(v.didascalia)));

    auto* cammuffati = new QFormLayout;
    // Both rows in one fixed-width font, so that each code character stands under its digit.
    auto* numeri = new QLineEdit(QStringLiteral(" 0123456789,"), this);
    numeri->setObjectName(QStringLiteral("Numeri"));
    numeri->setAccessibleName(QStringLiteral("Numeri:"));
    numeri->setReadOnly(true);
    numeri->setFocusPolicy(Qt::NoFocus);
    auto* codice = nuovoCampo(QStringLiteral("Pw3"), QStringLiteral("Codice corrispondente:"));
    for (QLineEdit* riga : {numeri, codice}) {
        riga->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        riga->setFixedWidth(riga->fontMetrics().horizontalAdvance(QString(16, u'M')));
    }
    cammuffati->addRow(QStringLiteral("Numeri:"), numeri);
    cammuffati->addRow(QStringLiteral("Codice corrispondente:"), codice);

    auto* pagina = new QWidget;
    auto* layout = new QGridLayout(pagina);
    layout->addWidget(riquadro(QStringLiteral(" % Ricarico standard: "), ricarichi), 0, 0);
    layout->addWidget(riquadro(QStringLiteral("IMPORTI CAMMUFFATI:"), cammuffati), 0, 1);
    layout->addWidget(riquadro(QStringLiteral("Fascie Punti in €uro:"), traguardi), 1, 0);
    layout->addWidget(riquadro(QStringLiteral("Fatture GAS:"), gas), 1, 1);
    layout->setRowStretch(2, 1);
    return pagina;
}

QLineEdit* Intest::campo(const QString& nome) const
{
    return campi_.value(nome);
}

QCheckBox* Intest::casella(const QString& nome) const
{
    return caselle_.value(nome);
}

QLineEdit* Intest::contatore(int codice) const
{
    return contatori_.value(codice);
}

QLabel* Intest::didascaliaContatore(int codice) const
{
    return didascalieContatori_.value(codice);
}

void Intest::carica()
{
    const QSqlRecord riga = LeggiIntestazione().value_or(QSqlRecord());
    for (auto c = campi_.cbegin(); c != campi_.cend(); ++c)
        if (riga.contains(c.key()))
            c.value()->setText(testo(riga, c.key()));
    for (const char* n : {"ScontoFisso", "NPar", "R1", "R2", "R3", "R4"})
        if (riga.contains(QString::fromLatin1(n)))
            campi_.value(QString::fromLatin1(n))->setText(numero(riga.value(QString::fromLatin1(n))));
    for (auto c = caselle_.cbegin(); c != caselle_.cend(); ++c)
        if (riga.contains(c.key()))
            c.value()->setChecked(riga.value(c.key()).toInt() != 0);
    // The rental number shows until the counters, when there are any, overwrite it.
    contatori_.value(Noleggio)->setText(numero(riga.value(QStringLiteral("NNol"))));
    stampante_->setCurrentText(testo(riga, QStringLiteral("StampRic")));

    caricaImpostazioni();
    if (auto* b = modelli_->button(sessione().ModelloRegistratore))
        b->setChecked(true);
    if (auto* b = porte_->button(sessione().PortaRegistratore))
        b->setChecked(true);
    if (auto* b = porteTerminale_->button(riga.value(QStringLiteral("Comter")).toInt()))
        b->setChecked(true);
    const int decimali = riga.value(QStringLiteral("NrDec")).toInt();
    caselle_.value(TreDecimali)->setChecked(decimali == 3);
    caselle_.value(QuattroDecimali)->setChecked(decimali == 4);
    if (campi_.value(QStringLiteral("Pw3"))->text().isEmpty())
        campi_.value(QStringLiteral("Pw3"))->setText(CodicePrezziPredefinito);
    cambiataIvaAgevolata(caselle_.value(QStringLiteral("PrimaCasa"))->isChecked());
    logo_->setPixmap(QPixmap(sessione().CartellaApp + QStringLiteral("LOGO.BMP")).scaled(logo_->size(), Qt::KeepAspectRatio));
    caricaContatori();
}

void Intest::caricaImpostazioni()
{
    const Sessione& s = sessione();
    CompletaBustaSpesa(s.fileConfigurazione());
    const ImpostazioniPostazione i = LeggiImpostazioni(s.fileConfigurazione());
    campi_.value(Ordini)->setText(i.magazzinoOrdini);
    caselle_.value(Arrotonda)->setChecked(i.usaArrotonda);
    campi_.value(MassimoSconto)->setText(numero(i.scontoMassimo));
    if (!i.stampanteTicket.isEmpty())
        stampante_->setCurrentText(i.stampanteTicket);
    campi_.value(Percorso)->setText(i.percorsoScontrino);
    campi_.value(Rigo1)->setText(i.rigo1);
    campi_.value(Rigo2)->setText(i.rigo2);
    campi_.value(Smtp)->setText(i.serverSmtp);
    campi_.value(Mittente)->setText(i.nomeMittente);
    campi_.value(EmailMittente)->setText(i.emailMittente);
    campi_.value(BustaDescrizione)->setText(i.bustaDescrizione);
    campi_.value(BustaImporto)->setText(i.bustaImporto);
    campi_.value(PuntoVendita)->setText(s.NumeroPV);
    controllaStampante();
}

void Intest::caricaContatori()
{
    for (auto c = contatori_.cbegin(); c != contatori_.cend(); ++c)
        if (const auto n = LeggiContatore(c.key()))
            c.value()->setText(QString::number(*n));
}

void Intest::sceltoModello(int modello)
{
    sessione().ModelloRegistratore = modello;
    const QString proposta = CartellaScontrinoProposta(modello, sessione().CartellaApp);
    if (!proposta.isEmpty())
        campi_.value(Percorso)->setText(proposta);
    sessione().PercorsoScontrino = campi_.value(Percorso)->text();
}

void Intest::cambiataIvaAgevolata(bool agevolata)
{
    didascalieContatori_.value(2)->setText(agevolata ? QStringLiteral("Ft.Iva Agev.") : QStringLiteral("Scontrino:"));
}

void Intest::controllaStampante()
{
    const QString nome = stampante_->currentText().trimmed();
    const bool installata = nome.isEmpty() || QPrinterInfo::availablePrinterNames().contains(nome);
    avvisoStampante_->setText(installata ? QString() : QStringLiteral("STAMPANTE NON INSTALLATA SU QUESTA POSTAZIONE"));
}

void Intest::sceltaStampante()
{
    QPrinter stampante;
    QPrintDialog dialogo(&stampante, this);
    if (dialogo.exec() == QDialog::Accepted)
        stampante_->setCurrentText(stampante.printerName());
}

void Intest::salvaContatori()
{
    // A counter set to a wrong number would hand out numbers already used: refuse it whole.
    QMap<int, qlonglong> numeri;
    for (auto c = contatori_.cbegin(); c != contatori_.cend(); ++c) {
        const QString t = c.value()->text().trimmed();
        bool ok = true;
        const qlonglong n = t.isEmpty() ? 0 : t.toLongLong(&ok);
        if (!ok || n < 0) {
            ShowChoice(QStringLiteral("Il numero \"%1\" di %2 non è valido: digitare un numero intero.")
                           .arg(t, didascalieContatori_.value(c.key())->text()));
            c.value()->setFocus();
            return;
        }
        numeri.insert(c.key(), n);
    }
    ScriviContatori(numeri);
}

ImpostazioniPostazione Intest::impostazioniDigitate() const
{
    ImpostazioniPostazione i;
    i.modello = std::max(0, modelli_->checkedId());
    i.porta = std::max(1, porte_->checkedId());
    i.ip = campi_.value(QStringLiteral("IPREG"))->text();
    i.percorsoScontrino = campi_.value(Percorso)->text();
    i.rigo1 = campi_.value(Rigo1)->text();
    i.rigo2 = campi_.value(Rigo2)->text();
    i.bustaDescrizione = campi_.value(BustaDescrizione)->text();
    i.bustaImporto = campi_.value(BustaImporto)->text();
    i.stampanteTicket = stampante_->currentText();
    i.magazzinoOrdini = campi_.value(Ordini)->text();
    i.serverSmtp = campi_.value(Smtp)->text();
    i.nomeMittente = campi_.value(Mittente)->text();
    i.emailMittente = campi_.value(EmailMittente)->text();
    i.usaArrotonda = caselle_.value(Arrotonda)->isChecked();
    i.scontoMassimo = NumeroDigitato(campi_.value(MassimoSconto)->text());
    return i;
}

bool Intest::salvaIntestazione()
{
    Campi campi;
    auto testi = [&](const auto& elenco) {
        for (const Voce& v : elenco)
            campi.append({QString::fromLatin1(v.nome), campi_.value(QString::fromLatin1(v.nome))->text()});
    };
    testi(DatiAzienda);
    testi(DatiDocumenti);
    testi(Traguardi);
    testi(FattoriGas);
    for (auto c = caselle_.cbegin(); c != caselle_.cend(); ++c)
        if (c.key() != TreDecimali && c.key() != QuattroDecimali && c.key() != Arrotonda)
            campi.append({c.key(), c.value()->isChecked() ? 1 : 0});
    for (const char* n : {"ScontoFisso", "R1", "R2", "R3", "R4"})
        campi.append({QString::fromLatin1(n), NumeroDigitato(campi_.value(QString::fromLatin1(n))->text())});
    campi.append({QStringLiteral("NPar"), qlonglong(NumeroDigitato(campi_.value(Protocollo)->text()))});
    campi.append({QStringLiteral("NNol"), qlonglong(NumeroDigitato(contatori_.value(Noleggio)->text()))});
    campi.append({QStringLiteral("TipoReg"), std::max(0, modelli_->checkedId())});
    if (porteTerminale_->checkedId() > 0)
        campi.append({QStringLiteral("Comter"), porteTerminale_->checkedId()});
    campi.append({QStringLiteral("IPREG"), campi_.value(QStringLiteral("IPREG"))->text()});
    campi.append({QStringLiteral("NrDec"), DecimaliScelti(caselle_.value(TreDecimali)->isChecked(), caselle_.value(QuattroDecimali)->isChecked())});
    campi.append({QStringLiteral("Pw3"), campi_.value(QStringLiteral("Pw3"))->text()});
    campi.append({QStringLiteral("StampRic"), stampante_->currentText()});

    if (const auto troppoLungo = SalvaIntestazione(campi)) {
        mostraCampoTroppoLungo(*troppoLungo);
        return false;
    }
    return true;
}

void Intest::mostraCampoTroppoLungo(const QString& nome)
{
    // The field may sit on a tab the user is not looking at: bring it up and name it.
    QWidget* campo = nome == QStringLiteral("StampRic") ? static_cast<QWidget*>(stampante_) : campi_.value(nome);
    QString dove;
    for (int i = 0; campo && i < schede_->count(); ++i) {
        if (schede_->widget(i)->isAncestorOf(campo)) {
            schede_->setCurrentIndex(i);
            dove = QStringLiteral(" nella scheda %1").arg(schede_->tabText(i).remove(u'&'));
        }
    }
    const QString didascalia = campo ? campo->accessibleName().trimmed() : nome;
    ShowChoice(AvvisoCampoTroppoLungo + QStringLiteral("\n") + didascalia + dove);
    if (campo)
        MettiFuoco(campo);
}

void Intest::salva()
{
    // The VAT number is only questioned: the company record is saved whatever the answer.
    const QString avviso = AvvisoPartitaIva(campi_.value(QStringLiteral("Piva"))->text());
    if (!avviso.isEmpty())
        ShowChoice(avviso, QStringLiteral("SI"), QStringLiteral("NO"));
    try {
        if (!salvaIntestazione())
            return;
    } catch (const ErroreDatabase& e) {
        ShowChoice(QStringLiteral("IMPOSSIBILE SALVARE L'INTESTAZIONE: ") + e.testo);
        return;
    }
    const ImpostazioniPostazione impostazioni = impostazioniDigitate();
    if (!ScriviImpostazioni(sessione().fileConfigurazione(), impostazioni))
        ShowChoice(QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE DI CONFIGURAZIONE ") + sessione().fileConfigurazione());
    AggiornaSessione(sessione(), impostazioni,
                     DecimaliScelti(caselle_.value(TreDecimali)->isChecked(), caselle_.value(QuattroDecimali)->isChecked()));
    accept();
}

void Intest::ricalcola()
{
    if (ShowChoice(QStringLiteral("Con questa operazione verranno ricalcolati i valori dei prezzi di listino secondo le percentuali indicate nelle caselle di ricarico standard"),
                   QStringLiteral("OK"), QStringLiteral("ANNULLA")) != 1)
        return;
    std::array<double, 4> ricarichi{};
    for (int k = 0; k < 4; ++k)
        ricarichi[std::size_t(k)] = NumeroDigitato(campi_.value(QStringLiteral("R%1").arg(k + 1))->text());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        RicalcolaListini(RigheArticoli(ArticoliTrovati()), ricarichi, caselle_.value(Arrotonda)->isChecked());
    } catch (const ErroreDatabase& e) {
        QApplication::restoreOverrideCursor();
        ShowChoice(QStringLiteral("IMPOSSIBILE RICALCOLARE I LISTINI: ") + e.testo);
        return;
    }
    QApplication::restoreOverrideCursor();
}
