/*
 * Implements the company header dialog, where most of the form is driven by the static CampiIntest
 * table. Each entry becomes a line edit or a checkbox on its group's page, stored by name in
 * campi_ or caselle_ and bound in legami_, so loading and saving walk the same bindings. Entries
 * without a workstation setting are columns of the company record, read by carica and written by
 * salvaIntestazione; the others are members of ImpostazioniPostazione, kept in the configuration
 * file. The document counters are loaded with the rest but saved only by their own button. Salva
 * writes the company record first, then the configuration file and the session.
 */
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
#include <variant>

namespace {

// The counters frame, by kind code.
const QList<std::pair<int, const char*>> Contatori = {
    {0, "Preventivo:"}, {2, "Scontrino:"}, {3, "D.D.T.:"}, {4, "Fattura A:"}, {5, "Ordine:"},
    {7, "Nota Credito:"}, {8, "Scheda Riparaz.:"}, {9, "Fattura B:"}, {13, "Noleggio:"},
};
// The kind code of the rental counter; its field also carries the NNol column, which carica shows
// and salvaIntestazione writes.
const int Noleggio = 13;

// Must equal the name of the Postazione checkbox in CampiIntest, because ricalcola finds that
// checkbox in caselle_ by this key.
const QString Arrotonda = QStringLiteral("Usa Arrotonda");

// What a field takes: any text, a number with one decimal comma, a whole number, or an option.
enum class Tipo { Testo, Cifre, Intero, Casella };

// A workstation setting a field shows; none for a field of the company record.
using Impostazione = std::variant<std::monostate, QString ImpostazioniPostazione::*, double ImpostazioniPostazione::*,
                                  bool ImpostazioniPostazione::*>;

} // namespace

// One field of the form: its group, its name (the intesta column, or the caption of a
// workstation setting), its caption, what it takes and the setting it shows. A group's rows
// come in the order of the form (Tab follows it); the table's order is the one a save checks
// the company's texts in.
struct CampoIntest {
    GruppoIntest gruppo;
    const char* nome;
    const char* didascalia;
    // Without a kind given, an entry is free text.
    Tipo tipo = Tipo::Testo;
    // Left as monostate, the entry is a column of the company record.
    Impostazione campo = {};

    // True for any entry with no workstation member pointer, which is exactly the set of entries
    // salvaIntestazione writes to the company record.
    bool colonna() const { return std::holds_alternative<std::monostate>(campo); }
};

namespace {

using G = GruppoIntest;
using I = ImpostazioniPostazione;

// ScontoFisso sits in the Postazione group but has no member pointer, so colonna() treats it as a
// company-record column; the other Postazione entries use their caption as their name and are read
// from and written to the configuration file.
const CampoIntest CampiIntest[] = {
    {G::Azienda, "Intesta", "Intestazione:"},
    {G::Azienda, "Indiriz", "Indirizzo:"},
    {G::Azienda, "Cap", "Cap:"},
    {G::Azienda, "Citta", "Citta:"},
    {G::Azienda, "Prov", "Prov.:"},
    {G::Azienda, "Piva", "Partita Iva:"},
    {G::Azienda, "CodFisc", "C. Fisc.:"},
    {G::Azienda, "Titol", "Titolare:"},
    {G::Azienda, "Tel", "Nr. Telefono:"},
    {G::Azienda, "Tel2", "Nr. Telefono: (2)"},
    {G::Azienda, "Tel3", "Nr. Telefono: (3)"},
    {G::Azienda, "Cell1", "Nr. Cellulare:"},
    {G::Azienda, "Cell2", "Nr. Cellulare: (2)"},
    {G::Azienda, "Fax", "Nr. di Fax:"},
    {G::Azienda, "Sito", "Sito internet:"},
    {G::Azienda, "Mail", "E-mail:"},
    {G::Azienda, "Privacy", "Responsabile Privacy:"},
    {G::Documenti, "DocFisc", "Luogo cons.ne Doc.Fiscali:"},
    {G::Documenti, "NoteG", "Note Giornaliere:"},
    {G::Documenti, "Aspetto", "Aspetto beni Viaggianti:"},
    {G::Documenti, "NoteGon", "Pers.ne documenti:"},
    {G::Documenti, "AnnoC", "Anno CONTABILE:"},
    {G::Documenti, "Suff", "Suffisso Fattura (max 3 car)"},
    {G::Documenti, "ImpBol", "Marca da Bollo (regime dei minimi)"},
    {G::Opzioni, "FiscAcc", "Abilita Fiscalizzazione Acconto", Tipo::Casella},
    {G::Opzioni, "Listino", "Usa Listino", Tipo::Casella},
    {G::Opzioni, "Automatico", "Usa Automatico", Tipo::Casella},
    {G::Opzioni, "PrimaCasa", "Abilita Fatt. Iva Agevolata", Tipo::Casella},
    {G::Opzioni, "RegimeMin", "Abilita Fatt. Regime de Minimis", Tipo::Casella},
    {G::Opzioni, "Multi", "Multi Magazzino", Tipo::Casella},
    {G::Opzioni, "Gasoli", "Abilita Fatturazione tipo B", Tipo::Casella},
    {G::Protocollo, "NPar", "Protocollo:", Tipo::Intero},
    {G::Termica, "Kelo", "TERMICA", Tipo::Casella},
    {G::Postazione, "Sigla magazzino Ordini", "Sigla magazzino Ordini", Tipo::Testo, &I::magazzinoOrdini},
    {G::Postazione, "ScontoFisso", "% Sconto prefissato in vendita", Tipo::Cifre},
    {G::Postazione, "% di massimo Sconto", "% di massimo Sconto", Tipo::Cifre, &I::scontoMassimo},
    {G::Postazione, "Usa Arrotonda", "Usa Arrotonda", Tipo::Casella, &I::usaArrotonda},
    {G::Postazione, "Descrizione Busta Spesa:", "Descrizione Busta Spesa:", Tipo::Testo, &I::bustaDescrizione},
    {G::Postazione, "Importo Busta Spesa:", "Importo Busta Spesa:", Tipo::Cifre, &I::bustaImporto},
    {G::Postazione, "Server SMTP:", "Server SMTP:", Tipo::Testo, &I::serverSmtp},
    {G::Postazione, "Nome Mittente:", "Nome Mittente:", Tipo::Testo, &I::nomeMittente},
    {G::Postazione, "E-mail Mittente:", "E-mail Mittente:", Tipo::Testo, &I::emailMittente},
    {G::Ricarichi, "R1", "Ric. 1:", Tipo::Cifre},
    {G::Ricarichi, "R2", "Ric. 2:", Tipo::Cifre},
    {G::Ricarichi, "R3", "Ric. 3:", Tipo::Cifre},
    {G::Ricarichi, "R4", "Ric. 4:", Tipo::Cifre},
    {G::Traguardi, "I", "I° TRAGUARDO:"},
    {G::Traguardi, "II", "II° TRAGUARDO:"},
    {G::Traguardi, "III", "III° TRAGUARDO:"},
    {G::Traguardi, "IV", "IV° TRAGUARDO:"},
    {G::Gas, "FtA", "Fattore Ambiente:"},
    {G::Gas, "FtD", "Fattore Densità:"},
    {G::Registratore, "IPREG", "IP Reg.Cassa:"},
    {G::Registratore, "Percorso Scontrino:", "Percorso Scontrino:", Tipo::Testo, &I::percorsoScontrino},
    {G::Registratore, "1° Rigo Scontrino:", "1° Rigo Scontrino:", Tipo::Testo, &I::rigo1},
    {G::Registratore, "2° Rigo Scontrino:", "2° Rigo Scontrino:", Tipo::Testo, &I::rigo2},
    {G::Cammuffati, "Pw3", "Codice corrispondente:"},
};

// These controls are outside the table, so their texts serve as object name, caption and map key
// all at once.
const QString PuntoVendita = QStringLiteral("Punto Vendita:");
const QString TreDecimali = QStringLiteral("3 decimali");
const QString QuattroDecimali = QStringLiteral("4 decimali");

// Merges the lambdas given to it into one overload set, so std::visit picks the branch that
// matches the alternative held.
template <class... Caso>
struct Casi : Caso... {
    using Caso::operator()...;
};

QString testo(const QSqlRecord& riga, const QString& campo)
{
    // A column missing from the record yields an empty string instead of reading an invalid field.
    return riga.contains(campo) ? riga.value(campo).toString() : QString();
}

// Numbers shown as the user would type them: no trailing zeros, a comma for decimals.
QString numero(const QVariant& valore)
{
    // A NULL column leaves the field empty rather than showing 0.
    return valore.isNull() ? QString() : TestoNumero(valore.toDouble());
}

QGroupBox* riquadro(const QString& titolo, QLayout* contenuto)
{
    auto* g = new QGroupBox(titolo);
    g->setLayout(contenuto);
    return g;
}

// A column of the company record shown in its field, when the record has it.
void mostraColonna(const CampoIntest& c, QWidget* controllo, const QSqlRecord& riga)
{
    const QString nome = QString::fromUtf8(c.nome);
    // A record without this column leaves the field as it was created, empty or unchecked.
    if (!riga.contains(nome))
        return;
    // The cast matches because creaCampo picked the widget kind from the same tipo.
    if (c.tipo == Tipo::Casella)
        qobject_cast<QCheckBox*>(controllo)->setChecked(riga.value(nome).toInt() != 0);
    else
        qobject_cast<QLineEdit*>(controllo)->setText(c.tipo == Tipo::Testo ? testo(riga, nome) : numero(riga.value(nome)));
}

// What a save writes in the column: the text as typed, a number, or 0/1.
QVariant valoreColonna(const CampoIntest& c, const QWidget* controllo)
{
    if (c.tipo == Tipo::Casella)
        return qobject_cast<const QCheckBox*>(controllo)->isChecked() ? 1 : 0;
    const QString t = qobject_cast<const QLineEdit*>(controllo)->text();
    switch (c.tipo) {
    // Whatever NumeroDigitato makes of the text, the Intero case then drops the fraction:
    // qlonglong(12.7) is 12.
    case Tipo::Cifre: return NumeroDigitato(t);
    case Tipo::Intero: return qlonglong(NumeroDigitato(t));
    default: return t;
    }
}

void mostraImpostazione(const CampoIntest& c, QWidget* controllo, const ImpostazioniPostazione& i)
{
    // This is null for a checkbox, but only the QString and double branches use it, and every such
    // entry in the table is a line edit.
    auto* riga = qobject_cast<QLineEdit*>(controllo);
    std::visit(Casi{
                   [](std::monostate) {},
                   [&](QString I::*m) { riga->setText(i.*m); },
                   [&](double I::*m) { riga->setText(numero(i.*m)); },
                   [&](bool I::*m) { qobject_cast<QCheckBox*>(controllo)->setChecked(i.*m); },
               },
               c.campo);
}

void leggiImpostazione(const CampoIntest& c, const QWidget* controllo, ImpostazioniPostazione& i)
{
    const auto* riga = qobject_cast<const QLineEdit*>(controllo);
    std::visit(Casi{
                   [](std::monostate) {},
                   [&](QString I::*m) { i.*m = riga->text(); },
                   [&](double I::*m) { i.*m = NumeroDigitato(riga->text()); },
                   [&](bool I::*m) { i.*m = qobject_cast<const QCheckBox*>(controllo)->isChecked(); },
               },
               c.campo);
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
    // Each page builder creates its controls and adds their bindings, so legami_ is complete only
    // after the last tab is added.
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

    // Runs on every line edit child the pages made, including the counters and the read-only ones.
    for (QLineEdit* c : findChildren<QLineEdit*>())
        CampoDaModulo(c);
    for (const auto& [c, controllo] : legami_)
        if (c->tipo == Tipo::Cifre || c->tipo == Tipo::Intero)
            CampoCifre(qobject_cast<QLineEdit*>(controllo), c->tipo == Tipo::Cifre);
    for (QLineEdit* c : std::as_const(contatori_))
        CampoCifre(c, false);
    // Loading must come after all pages exist, since it reads every binding and pointers such as
    // pw3_, primaCasa_ and percorso_ that the pages set.
    carica();
    schede_->setCurrentIndex(0);
}

QLineEdit* Intest::nuovoCampo(const QString& nome, const QString& didascalia)
{
    auto* c = new QLineEdit(this);
    c->setObjectName(nome);
    c->setAccessibleName(didascalia);
    // The names in the table are distinct from one another, so each key refers to a single field.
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

QWidget* Intest::creaCampo(const CampoIntest& c)
{
    const QString nome = QString::fromUtf8(c.nome);
    const QString didascalia = QString::fromUtf8(c.didascalia);
    // The casts give both branches of the conditional the same type, since the two factories
    // return different pointer types.
    QWidget* controllo = c.tipo == Tipo::Casella ? static_cast<QWidget*>(nuovaCasella(nome, didascalia))
                                                 : static_cast<QWidget*>(nuovoCampo(nome, didascalia));
    // The binding lets loading, saving and dellaColonna find this control from its table entry.
    legami_.lega(c, controllo);
    return controllo;
}

void Intest::righe(GruppoIntest gruppo, QFormLayout* modulo)
{
    // Rows are added in table order, which is also the Tab order of the form.
    for (const CampoIntest& c : CampiIntest) {
        if (c.gruppo != gruppo)
            continue;
        QWidget* controllo = creaCampo(c);
        // A checkbox shows its own caption, so its form row gets an empty label.
        modulo->addRow(c.tipo == Tipo::Casella ? QString() : QString::fromUtf8(c.didascalia), controllo);
    }
}

QWidget* Intest::dellaColonna(const QString& colonna) const
{
    for (const auto& [c, controllo] : legami_)
        if (c->colonna() && QString::fromUtf8(c->nome) == colonna)
            return controllo;
    return nullptr;
}

QWidget* Intest::paginaAzienda()
{
    auto* modulo = new QFormLayout;
    righe(GruppoIntest::Azienda, modulo);
    // The lookup only works after righe has created the Piva field.
    piva_ = qobject_cast<QLineEdit*>(dellaColonna(QStringLiteral("Piva")));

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
    righe(GruppoIntest::Documenti, modulo);
    auto* caselle = new QVBoxLayout;
    for (const CampoIntest& c : CampiIntest)
        if (c.gruppo == GruppoIntest::Opzioni)
            caselle->addWidget(creaCampo(c));
    primaCasa_ = qobject_cast<QCheckBox*>(dellaColonna(QStringLiteral("PrimaCasa")));
    // Connected before carica, so loading the record also updates the caption of counter 2.
    connect(primaCasa_, &QCheckBox::toggled, this, &Intest::cambiataIvaAgevolata);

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
        // Two counters share each row: entry i goes to row i/2, with its label in column (i%2)*2
        // and its field just after; for example, i=3 goes to row 1, columns 2 and 3.
        numeri->addWidget(etichetta, i / 2, (i % 2) * 2);
        numeri->addWidget(c, i / 2, (i % 2) * 2 + 1);
    }
    // The first free row below the counters: 9 counters give (9+1)/2 = 5, so the protocol field
    // and the SALVA NUMERI button share row 5.
    const int ultima = int(Contatori.size() + 1) / 2;
    for (const CampoIntest& c : CampiIntest)
        if (c.gruppo == GruppoIntest::Protocollo) {
            numeri->addWidget(new QLabel(QString::fromUtf8(c.didascalia)), ultima, 0);
            numeri->addWidget(creaCampo(c), ultima, 1);
        }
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
        // The button id is the position of the name in the list, the same value carica looks up
        // from the session's ModelloRegistratore.
        modelli_->addButton(b, m);
        gruppoModelli->addWidget(b);
    }
    connect(modelli_, &QButtonGroup::idClicked, this, &Intest::sceltoModello);

    auto* gruppoPorte = new QVBoxLayout;
    porte_ = new QButtonGroup(this);
    // Ids 1 to 4 stand for Com ports and id 99 for LAN; carica checks the button whose id equals
    // the session's PortaRegistratore.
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
        // The ids 1 to 4 are matched against the Comter column; any other stored value leaves
        // every button unchecked.
        porteTerminale_->addButton(b, p);
        gruppoTerminale->addWidget(b);
    }

    stampante_ = new QComboBox;
    stampante_->setObjectName(QStringLiteral("StampRic"));
    stampante_->setAccessibleName(QStringLiteral("Stampante per  Ricevute:"));
    // Editable so that a printer not installed here can still be typed; controllaStampante then
    // shows the warning.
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
    righe(GruppoIntest::Registratore, modulo);
    ip_ = qobject_cast<QLineEdit*>(dellaColonna(QStringLiteral("IPREG")));
    // This entry is a workstation setting, not a column, so it is found by its member pointer
    // rather than through dellaColonna.
    percorso_ = legami_.di<QLineEdit>(&I::percorsoScontrino);
    // The printer row goes between the Registratore entries and the Termica checkbox added below.
    modulo->addRow(QStringLiteral("Stampante per  Ricevute:"), rigaStampante);
    modulo->addRow(QString(), avvisoStampante_);
    righe(GruppoIntest::Termica, modulo);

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
    // This field is outside CampiIntest and has no binding; it shows the session's number and is
    // never saved.
    puntoVendita_ = nuovoCampo(PuntoVendita, PuntoVendita);
    puntoVendita_->setReadOnly(true);
    modulo->addRow(PuntoVendita, puntoVendita_);
    righe(GruppoIntest::Postazione, modulo);
    // The two boxes are independent rather than exclusive; DecimaliScelti turns the pair into the
    // NrDec value.
    treDecimali_ = nuovaCasella(TreDecimali, TreDecimali);
    quattroDecimali_ = nuovaCasella(QuattroDecimali, QuattroDecimali);
    auto* decimali = new QHBoxLayout;
    decimali->addWidget(treDecimali_);
    decimali->addWidget(quattroDecimali_);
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
    righe(GruppoIntest::Ricarichi, ricarichi);
    auto* ricalcola = Pulsante(QStringLiteral("Ricalcola"), this);
    connect(ricalcola, &QPushButton::clicked, this, &Intest::ricalcola);
    ricarichi->addRow(QString(), ricalcola);

    auto* traguardi = new QFormLayout;
    righe(GruppoIntest::Traguardi, traguardi);
    auto* gas = new QFormLayout;
    righe(GruppoIntest::Gas, gas);

    auto* cammuffati = new QFormLayout;
    // Both rows in one fixed-width font, so that each code character stands under its digit.
    auto* numeri = new QLineEdit(QStringLiteral(" 0123456789,"), this);
    numeri->setObjectName(QStringLiteral("Numeri"));
    numeri->setAccessibleName(QStringLiteral("Numeri:"));
    numeri->setReadOnly(true);
    numeri->setFocusPolicy(Qt::NoFocus);
    cammuffati->addRow(QStringLiteral("Numeri:"), numeri);
    righe(GruppoIntest::Cammuffati, cammuffati);
    pw3_ = qobject_cast<QLineEdit*>(dellaColonna(QStringLiteral("Pw3")));
    for (QLineEdit* riga : {numeri, pw3_}) {
        riga->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        // Both fields get the width of 16 'M' characters in the fixed font, so the code characters
        // line up with the digits above them.
        riga->setFixedWidth(riga->fontMetrics().horizontalAdvance(QString(16, u'M')));
    }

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
    // With no record, an empty QSqlRecord makes each column step return early, so the fields stay
    // blank.
    const QSqlRecord riga = LeggiIntestazione().value_or(QSqlRecord());
    for (const auto& [c, controllo] : legami_)
        if (c->colonna())
            mostraColonna(*c, controllo, riga);
    // The rental number shows until the counters, when there are any, overwrite it.
    contatori_.value(Noleggio)->setText(numero(riga.value(QStringLiteral("NNol"))));
    // The receipt printer from the record; caricaImpostazioni may then replace it with the
    // workstation's ticket printer.
    stampante_->setCurrentText(testo(riga, QStringLiteral("StampRic")));

    caricaImpostazioni();
    // button() returns null for an id not in the group, so an unknown stored model leaves no
    // button checked.
    if (auto* b = modelli_->button(sessione().ModelloRegistratore))
        b->setChecked(true);
    if (auto* b = porte_->button(sessione().PortaRegistratore))
        b->setChecked(true);
    if (auto* b = porteTerminale_->button(riga.value(QStringLiteral("Comter")).toInt()))
        b->setChecked(true);
    // Only 3 or 4 ticks a box; any other stored value leaves both unchecked.
    const int decimali = riga.value(QStringLiteral("NrDec")).toInt();
    treDecimali_->setChecked(decimali == 3);
    quattroDecimali_->setChecked(decimali == 4);
    // When the record has no price code, the default code is shown.
    if (pw3_->text().isEmpty())
        pw3_->setText(CodicePrezziPredefinito);
    // Called directly because toggled is emitted only when the state changes, so the caption is
    // correct even when PrimaCasa stays unchecked.
    cambiataIvaAgevolata(primaCasa_->isChecked());
    // LOGO.BMP is read from the application folder and scaled to fit the 240x180 box, keeping its
    // proportions.
    logo_->setPixmap(QPixmap(sessione().CartellaApp + QStringLiteral("LOGO.BMP")).scaled(logo_->size(), Qt::KeepAspectRatio));
    caricaContatori();
}

void Intest::caricaImpostazioni()
{
    const Sessione& s = sessione();
    CompletaBustaSpesa(s.fileConfigurazione());
    const ImpostazioniPostazione i = LeggiImpostazioni(s.fileConfigurazione());
    for (const auto& [c, controllo] : legami_)
        mostraImpostazione(*c, controllo, i);
    // An empty ticket printer in the configuration file keeps the name read from the company
    // record.
    if (!i.stampanteTicket.isEmpty())
        stampante_->setCurrentText(i.stampanteTicket);
    puntoVendita_->setText(s.NumeroPV);
    // Called directly because setting the same text again does not emit currentTextChanged.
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
    // The session changes on the click itself, before any save, and CHIUDI does not undo it.
    sessione().ModelloRegistratore = modello;
    const QString proposta = CartellaScontrinoProposta(modello, sessione().CartellaApp);
    // An empty proposal keeps whatever path is already in the field; either way the session gets
    // the path that ends up in the field.
    if (!proposta.isEmpty())
        percorso_->setText(proposta);
    sessione().PercorsoScontrino = percorso_->text();
}

void Intest::cambiataIvaAgevolata(bool agevolata)
{
    // The caption of counter 2 follows the reduced-VAT checkbox: checked shows "Ft.Iva Agev.",
    // unchecked shows "Scontrino:".
    didascalieContatori_.value(2)->setText(agevolata ? QStringLiteral("Ft.Iva Agev.") : QStringLiteral("Scontrino:"));
}

void Intest::controllaStampante()
{
    const QString nome = stampante_->currentText().trimmed();
    // An empty name counts as acceptable, so the warning appears only for a typed name that is not
    // in the installed list.
    const bool installata = nome.isEmpty() || QPrinterInfo::availablePrinterNames().contains(nome);
    avvisoStampante_->setText(installata ? QString() : QStringLiteral("STAMPANTE NON INSTALLATA SU QUESTA POSTAZIONE"));
}

void Intest::sceltaStampante()
{
    QPrinter stampante;
    QPrintDialog dialogo(&stampante, this);
    // Only a confirmed dialog changes the combo; cancelling keeps the current name.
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
        // An empty field counts as 0; "12 " trims to 12, while "12a" fails to parse and "-3" fails
        // the sign check, and both stop the save.
        const qlonglong n = t.isEmpty() ? 0 : t.toLongLong(&ok);
        if (!ok || n < 0) {
            ShowChoice(QStringLiteral("Il numero \"%1\" di %2 non è valido: digitare un numero intero.")
                           .arg(t, didascalieContatori_.value(c.key())->text()));
            c.value()->setFocus();
            return;
        }
        numeri.insert(c.key(), n);
    }
    // Reached only when every counter has parsed, so either all counters are written together or
    // none are.
    ScriviContatori(numeri);
}

ImpostazioniPostazione Intest::impostazioniDigitate() const
{
    ImpostazioniPostazione i;
    // checkedId() is -1 when no button is checked, so the model falls back to 0 and the port to 1.
    i.modello = std::max(0, modelli_->checkedId());
    i.porta = std::max(1, porte_->checkedId());
    i.ip = ip_->text();
    for (const auto& [c, controllo] : legami_)
        leggiImpostazione(*c, controllo, i);
    i.stampanteTicket = stampante_->currentText();
    return i;
}

bool Intest::salvaIntestazione()
{
    Campi campi;
    for (const CampoIntest& c : CampiIntest)
        if (c.colonna())
            campi.append({QString::fromUtf8(c.nome), valoreColonna(c, legami_.controllo(c))});
    // The rental counter's field is also saved into the company record as NNol, and the value is
    // truncated to a whole number.
    campi.append({QStringLiteral("NNol"), qlonglong(NumeroDigitato(contatori_.value(Noleggio)->text()))});
    campi.append({QStringLiteral("TipoReg"), std::max(0, modelli_->checkedId())});
    // When no terminal port is chosen, Comter is not included in the fields to save.
    if (porteTerminale_->checkedId() > 0)
        campi.append({QStringLiteral("Comter"), porteTerminale_->checkedId()});
    campi.append({QStringLiteral("NrDec"), DecimaliScelti(treDecimali_->isChecked(), quattroDecimali_->isChecked())});
    campi.append({QStringLiteral("StampRic"), stampante_->currentText()});

    // SalvaIntestazione reports the name of a value too long for its column; the save is then
    // treated as failed.
    if (const auto troppoLungo = SalvaIntestazione(campi)) {
        mostraCampoTroppoLungo(*troppoLungo);
        return false;
    }
    return true;
}

void Intest::mostraCampoTroppoLungo(const QString& nome)
{
    // The field may sit on a tab the user is not looking at: bring it up and name it.
    QWidget* campo = nome == QStringLiteral("StampRic") ? static_cast<QWidget*>(stampante_) : dellaColonna(nome);
    QString dove;
    // Each tab that contains the field is checked; if no widget is found for the name, the loop is
    // skipped and no tab changes.
    for (int i = 0; campo && i < schede_->count(); ++i) {
        if (schede_->widget(i)->isAncestorOf(campo)) {
            schede_->setCurrentIndex(i);
            // Any '&' mnemonic marker is removed so the tab name reads plainly in the message.
            dove = QStringLiteral(" nella scheda %1").arg(schede_->tabText(i).remove(u'&'));
        }
    }
    // With no widget to point at, the message names the raw column.
    const QString didascalia = campo ? campo->accessibleName().trimmed() : nome;
    ShowChoice(AvvisoCampoTroppoLungo + QStringLiteral("\n") + didascalia + dove);
    if (campo)
        MettiFuoco(campo);
}

void Intest::salva()
{
    // The VAT number is only questioned: the company record is saved whatever the answer.
    const QString avviso = AvvisoPartitaIva(piva_->text());
    if (!avviso.isEmpty())
        ShowChoice(avviso, QStringLiteral("SI"), QStringLiteral("NO"));
    try {
        // A too-long field stops the save here, so the configuration file and the session are left
        // alone and the dialog stays open.
        if (!salvaIntestazione())
            return;
    } catch (const ErroreDatabase& e) {
        ShowChoice(QStringLiteral("IMPOSSIBILE SALVARE L'INTESTAZIONE: ") + e.testo);
        return;
    }
    const ImpostazioniPostazione impostazioni = impostazioniDigitate();
    // A failed write is only reported; the session is still updated and the dialog still closes.
    if (!ScriviImpostazioni(sessione().fileConfigurazione(), impostazioni))
        ShowChoice(QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE DI CONFIGURAZIONE ") + sessione().fileConfigurazione());
    AggiornaSessione(sessione(), impostazioni, DecimaliScelti(treDecimali_->isChecked(), quattroDecimali_->isChecked()));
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
    // The wait cursor is restored on both the error path and the normal path.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Rounding follows the Usa Arrotonda checkbox as it is on screen, whether or not it has
        // been saved.
        RicalcolaListini(RigheArticoli(ArticoliTrovati()), ricarichi, caselle_.value(Arrotonda)->isChecked());
    } catch (const ErroreDatabase& e) {
        QApplication::restoreOverrideCursor();
        ShowChoice(QStringLiteral("IMPOSSIBILE RICALCOLARE I LISTINI: ") + e.testo);
        return;
    }
    QApplication::restoreOverrideCursor();
}
