#include "app/admin/Dimostrazione.h"

#include "core/Ini.h"
#include "core/Sessione.h"
#include "core/Testo.h"
#include "db/AvviaSessione.h"
#include "db/Database.h"
#include "stock/Magazzini.h"
#include "stock/Movimenti.h"

#include <QHash>
#include <QRandomGenerator>

namespace {

struct Categoria {
    const char* codice;
    const char* descrizione;
    const char* tabella;
    const char* nomi[4];
    int costoMinimo; // euro
};

const Categoria categorie[] = {
    {"MAG", "Maglieria", "LETTERE", {"Maglia girocollo", "Cardigan", "Dolcevita", "Maglia scollo V"}, 18},
    {"CAM", "Camicie", "COLLO", {"Camicia Oxford", "Camicia lino", "Camicia popeline", "Camicia flanella"}, 15},
    {"PAN", "Pantaloni", "NUMERI", {"Jeans regular", "Chino", "Pantalone lana", "Jeans slim"}, 20},
    {"GIA", "Giacche", "NUMERI", {"Blazer", "Giubbotto", "Piumino", "Trench"}, 45},
    {"ABI", "Abiti", "NUMERI", {"Abito due pezzi", "Abito lino", "Tailleur", "Abito cerimonia"}, 90},
    {"ACC", "Accessori", "UNICA", {"Sciarpa", "Cintura", "Cappello", "Foulard"}, 6},
};

const QHash<QString, QStringList> tabelleTaglie = {
    {"LETTERE", {"XS", "S", "M", "L", "XL", "XXL"}},
    {"NUMERI", {"40", "42", "44", "46", "48", "50", "52"}},
    {"COLLO", {"38", "39", "40", "41", "42", "43", "44"}},
    {"UNICA", {"TU"}},
};

const QStringList colori = {"NERO", "BLU NOTTE", "GRIGIO", "BIANCO", "BEIGE", "BORDEAUX", "VERDE BOSCO", "CAMMELLO"};
const QStringList fornitori = {"LANIFICIO NORD SPA", "DENIM MARE SRL", "COTONE VIVO SNC", "SARTORIA BORGO SRL"};
const QStringList marche = {"ZEDA ATELIER", "LANIFICIO NORD", "DENIM MARE", "COTONE VIVO", "SARTORIA BORGO"};

void creaAnagrafiche()
{
    Esegui(QStringLiteral("INSERT INTO intesta (Intesta, Indiriz, Cap, Citta, Prov, Piva, CodFisc, Tel, Mail, Sito, NrDec, Listino) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {"MODA ZEDA S.R.L.", "Via Fillungo 120", "55100", "Lucca", "LU", "01234560462", "01234560462", "0583 491200",
            "negozio@modazeda.example", "www.modazeda.example", 2, 1});
    const QList<QStringList> magazzini = {
        {"00", "MODA ZEDA LUCCA", "Via Fillungo 120", "Lucca", "LU", "0583 491200"},
        {"01", "MODA ZEDA PISA", "Corso Italia 45", "Pisa", "PI", "050 502310"},
        {"02", "MODA ZEDA VIAREGGIO", "Viale Margherita 12", "Viareggio", "LU", "0584 430120"},
        {"MO", "MAGAZZINO ORDINI", "Via di Tiglio 8", "Lucca", "LU", "0583 491209"},
    };
    for (const QStringList& m : magazzini)
        Inserisci(QStringLiteral("magaz"), {{"Sigla", m[0]}, {"Descrizione", m[1]}, {"Via", m[2]}, {"Città", m[3]}, {"Prov", m[4]}, {"Tel", m[5]}});
    for (const auto& [nome, pv] : QList<std::pair<QString, QString>>{{"GIULIA", "00"}, {"MARCO", "00"}, {"SARA", "01"}, {"LUCA", "02"}})
        Inserisci(QStringLiteral("venditore"), {{"Nome", nome}, {"PV", pv}});
    for (const auto& [nome, massimo] : QList<std::pair<QString, double>>{{"PE 2026", 30}, {"AI 2026", 20}, {"CONTINUATIVO", 10}})
        Inserisci(QStringLiteral("stagione"), {{"Nome", nome}, {"MaxS", massimo}});
    for (const QString& marca : marche)
        Inserisci(QStringLiteral("marche"), {{"COD", marca.left(2)}, {"Descr", marca}});
    for (const Categoria& c : categorie)
        Inserisci(QStringLiteral("categ"), {{"Codice", c.codice}, {"Descr", c.descrizione}, {"UM", "PZ"}, {"Aiva", 22.0}, {"TagClr", c.tabella}});
    for (const auto& [codice, descrizione] : QList<std::pair<QString, QString>>{{"REG", "Regular"}, {"SLIM", "Slim"}, {"OVER", "Oversize"}})
        Inserisci(QStringLiteral("udb"), {{"Codice", codice}, {"Descr", descrizione}});
    for (auto t = tabelleTaglie.cbegin(); t != tabelleTaglie.cend(); ++t) {
        QStringList colonne{"ID"};
        QVariantList valori{t.key()};
        for (int i = 0; i < t.value().size(); ++i) {
            colonne << QStringLiteral("D%1").arg(i);
            valori << t.value()[i];
        }
        Esegui(QStringLiteral("INSERT INTO tagclr (%1) VALUES (%2)").arg(colonne.join(u','), QStringList(colonne.size(), "?").join(u',')), valori);
    }
}

struct VarianteDemo {
    QString codice;
    QString descrizione;
    qlonglong barcode;
    QString taglia;
    QString colore;
    Money prezzo;
    Money costo;
    QString fornitore;
    QString marca;
    QString categoria;
    QString stagione;
};

QList<VarianteDemo> creaArticoli(int quanti, QRandomGenerator& caso)
{
    QList<VarianteDemo> varianti;
    const QStringList stagioni = {"PE 2026", "AI 2026", "CONTINUATIVO"};
    for (int a = 0; a < quanti; ++a) {
        const Categoria& c = categorie[a % std::size(categorie)];
        const QString codice = QStringLiteral("%1%2").arg(QString::fromLatin1(c.codice)).arg(a + 1, 4, 10, QChar(u'0'));
        const QString marca = marche[caso.bounded(marche.size())];
        const QString fornitore = fornitori[caso.bounded(fornitori.size())];
        const QString stagione = stagioni[caso.bounded(stagioni.size())];
        const Money costo = Money::fromEuro(c.costoMinimo + caso.bounded(c.costoMinimo));
        // List price about two and a half times the cost, ending in ,90
        const Money prezzo = Money::fromEuro((costo * 5).divided(2).rounded(0).units() / Money::Scala) - Money::fromCents(10);
        const QString descrizione = QStringLiteral("%1 %2").arg(QString::fromUtf8(c.nomi[caso.bounded(4)]), marca.section(u' ', -1).toLower());
        Inserisci(QStringLiteral("anag"), {
            {"Codice", codice}, {"Descrizione", descrizione},
            {"Marca", marca}, {"Categ", c.codice}, {"Stagione", stagione}, {"TabTag", c.tabella}, {"F1", fornitore}, {"UM", "PZ"},
            {"Iva", 22.0}, {"Acquisto", costo.toDb()}, {"Cons", prezzo.toDb()}, {"V1Iva", prezzo.toDb()},
            {"V1", prezzo.percent(100.0 / 1.22).rounded(2).toDb()}, {"RicLis", 150.0}, {"PuntoV", "00"}}, "CodBarre");
        const QStringList taglie = tabelleTaglie.value(QString::fromLatin1(c.tabella));
        const int quantiColori = taglie.size() == 1 ? 3 : 1 + caso.bounded(3);
        const int primoColore = caso.bounded(colori.size());
        for (int cc = 0; cc < quantiColori; ++cc)
            for (int ct = 0; ct < taglie.size(); ++ct) {
                const QString colore = colori[(primoColore + cc) % colori.size()];
                const qlonglong barcode = Inserisci(QStringLiteral("TabTag"), {{"Codice", codice}, {"CC", cc}, {"DC", colore}, {"CT", ct}, {"DT", taglie[ct]}}, "CodBarre");
                varianti << VarianteDemo{codice, descrizione, barcode, taglie[ct], colore, prezzo, costo, fornitore, marca, c.codice, stagione};
            }
    }
    return varianti;
}

Movimento riga(const VarianteDemo& v, const QString& tipo, int qta, const QString& magazzino, const QDate& data, const QTime& ora)
{
    Movimento m;
    m.Tipo = tipo;
    m.Data = data;
    m.orario = OraTesto(ora);
    m.AMPM = TurnoDi(ora);
    m.CodArt = v.codice;
    m.CodBarre = v.barcode;
    m.Desc = v.descrizione.left(30);
    m.Tgl = v.taglia;
    m.Clr = v.colore.left(8);
    m.Stag = v.stagione;
    m.Qta = qta;
    m.AIva = 22;
    m.Forn = v.fornitore;
    m.Marca = v.marca;
    m.Categ = v.categoria;
    m.PuntoV = magazzino;
    m.OrigPV = magazzino;
    return m;
}

// Goods arrive six weeks before the working date, one delivery note per supplier and store.
void carica(const QList<VarianteDemo>& varianti, QHash<std::pair<qlonglong, QString>, int>& giacenze, QRandomGenerator& caso)
{
    const QDate arrivo = sessione().DataLavoro.addDays(-42);
    for (const VarianteDemo& v : varianti)
        for (const QString& negozio : {QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02")}) {
            const int q = 1 + caso.bounded(4);
            Movimento m = riga(v, QStringLiteral("ACQUISTO"), q, negozio, arrivo, QTime(9, 0));
            m.NR = QStringLiteral("DDT %1/%2").arg(fornitori.indexOf(v.fornitore) + 101).arg(negozio);
            m.Cliente = v.fornitore;
            m.Prezzo = v.costo;
            m.Totale = v.costo * q;
            RegistraMovimento(m);
            giacenze[{v.barcode, negozio}] += q;
        }
}

// Four weeks of counter sales, a few returns and one supplier order.
void vendi(const QList<VarianteDemo>& varianti, QHash<std::pair<qlonglong, QString>, int>& giacenze, QRandomGenerator& caso)
{
    const QHash<QString, QStringList> operatori = {{"00", {"GIULIA", "MARCO"}}, {"01", {"SARA"}}, {"02", {"LUCA"}}};
    const int scontriniAlGiorno = std::max(2, int(varianti.size() / 40));
    for (int giorno = 28; giorno >= 1; --giorno) {
        const QDate data = sessione().DataLavoro.addDays(-giorno);
        if (data.dayOfWeek() == 7)
            continue;
        for (const QString& negozio : {QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02")})
            for (int s = 0; s < scontriniAlGiorno; ++s) {
                const QTime ora(9 + caso.bounded(10), caso.bounded(60));
                const QString operatore = operatori[negozio][caso.bounded(operatori[negozio].size())];
                QList<Movimento> scontrino;
                for (int r = 1 + caso.bounded(3); r > 0; --r) {
                    const VarianteDemo& v = varianti[caso.bounded(varianti.size())];
                    int& disponibili = giacenze[{v.barcode, negozio}];
                    if (disponibili <= 0)
                        continue;
                    const bool reso = caso.bounded(40) == 0;
                    Movimento m = riga(v, reso ? QStringLiteral("RESO") : QStringLiteral("VENDITA"), 1, negozio, data, ora);
                    m.Cliente = QStringLiteral("AL BANCO");
                    m.Oper = operatore;
                    m.RigSco = int(scontrino.size()) + 1;
                    m.Prezzo = v.prezzo;
                    m.Totale = v.prezzo;
                    (caso.bounded(2) ? m.Contanti : m.Pos) = v.prezzo;
                    scontrino << m;
                    disponibili += reso ? 1 : -1;
                }
                if (scontrino.isEmpty())
                    continue;
                const QString nr = QString::number(NuovoNrMov());
                for (Movimento& m : scontrino) {
                    m.NR = nr;
                    RegistraMovimento(m);
                }
            }
    }
    const VarianteDemo& ordinata = varianti.front();
    Movimento ordine = riga(ordinata, QStringLiteral("ORDINE"), 6, sessione().MagazzinoOrdini.trimmed(), sessione().DataLavoro.addDays(-3), QTime(11, 0));
    ordine.NR = QStringLiteral("ORD 1");
    ordine.Cliente = ordinata.fornitore;
    ordine.Prezzo = ordinata.costo;
    ordine.Totale = ordinata.costo * 6;
    RegistraMovimento(ordine);
}

} // namespace

QString CreaNegozioDimostrativo(int articoli)
{
    if (Valore(QStringLiteral("SELECT COUNT(*) FROM anag")).toLongLong() > 0)
        return QStringLiteral("L'ARCHIVIO CONTIENE GIA' DEGLI ARTICOLI: IL NEGOZIO DIMOSTRATIVO SI CREA SOLO IN UN ARCHIVIO VUOTO");
    Sessione& s = sessione();
    const QString ini = s.fileConfigurazione();
    for (const auto& [chiave, valore] : QList<std::pair<QString, QString>>{{"Codice", "00"}, {"Descrizione", "00"}, {"Abbigliamento", "S"}, {"Ordini", "MO"}})
        if (!ScriviIni(ini, QStringLiteral("PUNTO VENDITA"), chiave, valore))
            return QStringLiteral("IMPOSSIBILE SCRIVERE ") + ini;
    s.NumeroPV = QStringLiteral("00");
    s.SiglaPV = QStringLiteral("00");
    s.Abbigliamento = true;
    s.MagazzinoOrdini = QStringLiteral("MO");

    QRandomGenerator caso(2026);
    Transazione t;
    creaAnagrafiche();
    CaricaMagazzini(s);
    const QList<VarianteDemo> varianti = creaArticoli(articoli, caso);
    QHash<std::pair<qlonglong, QString>, int> giacenze;
    carica(varianti, giacenze, caso);
    vendi(varianti, giacenze, caso);
    t.conferma();
    return {};
}
