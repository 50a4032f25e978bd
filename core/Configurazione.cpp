/*
 * Builds the session's global values from the workstation's configuration file. TrovaCartellaApp
 * picks the program folder; CaricaConfigurazione then checks that folder, writes the first-start
 * keys through ScriviPrimoAvvio when no readable file is there, reads the database location with
 * LeggiArchivio and describes it, and then fills the other Sessione fields key by key. Every read
 * goes through FileIni, so a missing section or key gives empty text, and the field gets whatever
 * that empty text parses to. RileggiImpostazioniCassa later repeats only the cash-register part,
 * sharing leggiImpostazioniCassa with start-up.
 */
#include "core/Configurazione.h"

#include "core/Ini.h"
#include "core/Testo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QtGlobal>
#include <cmath>

namespace {

const QString UtentePredefinito = QStringLiteral("VERDAL");
const QString PasswordPredefinita = QStringLiteral("TORMID5820");

// QDir::absolutePath returns the path without a trailing slash, so one is appended, and callers
// join file names straight onto the result; the endsWith check keeps the root "/" from becoming
// "//".
QString conSeparatore(const QString& cartella)
{
    const QString assoluta = QDir(cartella).absolutePath();
    return assoluta.endsWith(u'/') ? assoluta : assoluta + u'/';
}

// std::lround rounds halves away from zero, so a value of 2.5 gives 3 and -2.5 gives -3.
int intero(const QString& testo)
{
    return int(std::lround(ValoreNumerico(testo)));
}

// A pure time of day ("13:30", "13:30:00"), else the end of the morning shift's default.
QString oraFineMattina(const QString& testo)
{
    // The formats are tried in order and the first valid parse wins. The result is always given
    // with seconds, so "9:05" becomes "09:05:00" and "1:30 PM" becomes "13:30:00"; empty or other
    // text falls through to the default.
    for (const char* formato : {"H:mm", "H:mm:ss", "h:mm AP", "h:mm:ss AP"}) {
        const QTime ora = QTime::fromString(testo.trimmed(), QString::fromLatin1(formato));
        if (ora.isValid())
            return ora.toString(QStringLiteral("HH:mm:ss"));
    }
    return QStringLiteral("14:01:00");
}

// A complete connection string in "STRINGA" names its catalogue after "Initial Catalog=".
QString catalogoDi(const QString& stringa)
{
    // A value that does not start with PROVIDER, in any case, is already a bare catalogue name, as
    // a first start writes it.
    if (!stringa.startsWith(QStringLiteral("PROVIDER"), Qt::CaseInsensitive))
        return stringa;
    // Each part is split at its first '=' only, so a value that contains '=' keeps it; a part with
    // '=' at index 0 has no name and is skipped.
    for (const QString& parte : stringa.split(u';')) {
        const int uguale = parte.indexOf(u'=');
        if (uguale > 0 && parte.left(uguale).trimmed().compare(QStringLiteral("Initial Catalog"), Qt::CaseInsensitive) == 0)
            return parte.mid(uguale + 1).trimmed();
    }
    // A connection string without Initial Catalog gives an empty catalogue.
    return {};
}

QString leggi(const FileIni& ini, const char* sezione, const char* chiave)
{
    // A missing section or key reads as empty text, so callers compare and parse the result
    // without checking for absence.
    return ini.valore(QString::fromUtf8(sezione), QString::fromUtf8(chiave)).value_or(QString());
}

// The values the company screen writes and the session takes back at once.
void leggiImpostazioniCassa(Sessione& s, const FileIni& ini)
{
    // Only these fields are read again after start-up; keeping them in one function keeps the
    // start-up read and the later re-read in step.
    s.ModelloRegistratore = intero(leggi(ini, "MISURATORE FISCALE", "Codice"));
    s.PortaRegistratore = intero(leggi(ini, "MISURATORE FISCALE", "Porta"));
    s.IpRegistratore = leggi(ini, "MISURATORE FISCALE", "IP");
    s.PercorsoScontrino = leggi(ini, "MISURATORE FISCALE", "Percorso");
    s.StampanteTicket = leggi(ini, "STAMPA TICKET", "Stampante");
    // Rounding is on only when the value reads as exactly 1; any other value, or an empty one,
    // leaves it off.
    s.UsaArrotonda = ValoreNumerico(leggi(ini, "ARROTONDA", "S/N")) == 1.0;
}

} // namespace

void RileggiImpostazioniCassa(Sessione& s)
{
    // The file is opened afresh on each call, so values another screen has just written are seen.
    leggiImpostazioniCassa(s, FileIni(s.fileConfigurazione()));
}

QString TrovaCartellaApp(const QStringList& argomenti)
{
    // A --cartella given as the last argument, with no folder after it, is ignored and the search
    // falls through to the environment.
    const int i = argomenti.indexOf(QStringLiteral("--cartella"));
    if (i >= 0 && i + 1 < argomenti.size())
        return conSeparatore(argomenti[i + 1]);
    const QString ambiente = qEnvironmentVariable("ZEDA_CARTELLA");
    if (!ambiente.isEmpty())
        return conSeparatore(ambiente);
    return conSeparatore(QCoreApplication::applicationDirPath());
}

bool EsisteFile(const QString& percorso)
{
    // A directory or an unreadable file counts as missing, just like the empty path, so
    // CaricaConfigurazione then tries a first-start write.
    if (percorso.isEmpty())
        return false;
    const QFileInfo info(percorso);
    return info.isFile() && info.isReadable();
}

bool ScriviPrimoAvvio(const QString& fileIni, const QString& cartellaApp)
{
    // Each key is written by its own ScriviIni call, which reads and rewrites the whole file. A
    // new section goes at the end of the file and a new key at the end of its section, so this
    // order is the order of the new file.
    const QList<std::array<QString, 3>> chiavi = {
        {"ARCHIVIO", "STRINGA", "ZEDABOX"},
        {"PUNTO VENDITA", "Codice", "00"},
        {"PUNTO VENDITA", "Descrizione", "QZ"},
        {"PUNTO VENDITA", "Abbigliamento", "N"},
        {"PUNTO VENDITA", "Tipo Server", "MYSQL"},
        {"MISURATORE FISCALE", "Codice", "0"},
        {"MISURATORE FISCALE", "Porta", "1"},
        {"MISURATORE FISCALE", "IP", ""},
        // The receipt command files go to a folder of the workstation's own.
        {"MISURATORE FISCALE", "Percorso", cartellaApp + "SCONTRINO/"},
        {"STAMPA TICKET", "Stampante", ""},
        {"ETICHETTE", "Listino", "0"},
        {"ETICHETTE", "Prezzo in etichetta", "1"},
        {"ETICHETTE", "Prezzo cammuffato", "0"},
        {"ETICHETTE", "Stagione in etichetta", "1"},
        {"ETICHETTE", "Stampa Listino Barrato", "0"},
        {"ETICHETTE", "Stampa Intestazione", "1"},
        {"OPERATORE", "Operatore", ""},
    };
    // Stops at the first key that cannot be written; the keys already written stay in the file,
    // and CaricaConfigurazione reports the error.
    for (const auto& [sezione, chiave, valore] : chiavi)
        if (!ScriviIni(fileIni, sezione, chiave, valore))
            return false;
    return true;
}

Archivio LeggiArchivio(const QString& fileIni)
{
    const FileIni ini(fileIni);
    Archivio a;
    // Trimmed before catalogoDi, so a value with leading blanks still gets its PROVIDER check.
    a.Catalogo = catalogoDi(ini.valore("ARCHIVIO", "STRINGA").value_or(QString()).trimmed());
    a.Server = ini.valore("ARCHIVIO", "SERVER").value_or(QString()).trimmed();
    const int porta = intero(ini.valore("ARCHIVIO", "PORTA").value_or(QString()));
    // Any value whose rounded number is not in 1..65535 falls back to 5432, PostgreSQL's usual
    // port.
    a.Porta = porta > 0 && porta < 65536 ? porta : 5432;
    // Unlike the other keys, value_or tells a missing key from an empty one here: only a missing
    // key takes the installed login.
    a.Utente = ini.valore("ARCHIVIO", "UTENTE").value_or(UtentePredefinito);
    // An empty password is a choice: the server's own password file or trust then applies.
    a.Password = ini.valore("ARCHIVIO", "PASSWORD").value_or(PasswordPredefinita);
    return a;
}

QString DescriviArchivio(const Archivio& archivio, const QString& cartellaApp)
{
    // incorporato() chooses the engine. For SQLite the catalogue names a file in the program
    // folder: catalogue X in /opt/z/ gives "SQLite: /opt/z/X.sqlite".
    if (archivio.incorporato())
        return QStringLiteral("SQLite: %1%2.sqlite").arg(cartellaApp, archivio.Catalogo);
    // The two-argument arg fills %3 and %4 in a single step, so a catalogue name that contains
    // "%4" is not substituted a second time.
    return QStringLiteral("PostgreSQL: server %1, porta %2, archivio %3, utente %4")
        .arg(archivio.Server).arg(archivio.Porta).arg(archivio.Catalogo, archivio.Utente);
}

QString StampanteEtichettaRiparazione(const QString& fileIni)
{
    const QString nome = FileIni(fileIni).valore("STAMPA RIPARAZIONI", "Etichetta").value_or(QString()).trimmed();
    return nome.isEmpty() ? QStringLiteral("QL-") : nome;
}

QString CaricaConfigurazione(Sessione& s, const QString& cartellaApp)
{
    // Font and folder are set before anything that can fail, so they hold even when an error text
    // is returned.
    s.FontBase = QStringLiteral("Times New Roman");
    s.CorpoFont = 8;
    s.CartellaApp = cartellaApp;
    // fileConfigurazione is derived from CartellaApp, so it must be read after the assignment
    // above.
    const QString file = s.fileConfigurazione();
    QString errore;
    // A mistyped --cartella or ZEDA_CARTELLA is named as such, not as a file that cannot be written.
    if (!QFileInfo::exists(QDir::cleanPath(cartellaApp)))
        errore = QStringLiteral("LA CARTELLA DEL PROGRAMMA %1 NON ESISTE (indicata con --cartella o ZEDA_CARTELLA): "
                                "crearla o indicarne un'altra").arg(QDir::toNativeSeparators(cartellaApp));
    else if (!EsisteFile(file) && !ScriviPrimoAvvio(file, cartellaApp))
        errore = QStringLiteral("IMPOSSIBILE CREARE IL FILE DI CONFIGURAZIONE %1").arg(QDir::toNativeSeparators(file));

    // Reading goes on after an error: with no file every value comes back empty or at its default,
    // and the caller decides what to do with the returned text.
    s.archivio = LeggiArchivio(file);
    s.StringaConnessione = DescriviArchivio(s.archivio, cartellaApp);

    const FileIni ini(file);
    // The local lambda hides the namespace-level leggi, so the lambda calls that one through ::.
    auto leggi = [&ini](const char* sezione, const char* chiave) { return ::leggi(ini, sezione, chiave); };
    s.NumeroPV = leggi("PUNTO VENDITA", "Codice");
    s.SiglaPV = leggi("PUNTO VENDITA", "Descrizione");
    s.TipoServer = leggi("PUNTO VENDITA", "Tipo Server");
    // Only an exact upper-case "S" turns it on; "s" or "SI" leave it off.
    s.Abbigliamento = leggi("PUNTO VENDITA", "Abbigliamento") == QStringLiteral("S");
    // The value is always exactly two characters, padded with spaces or cut: "1" becomes "1 " and
    // "123" becomes "12".
    s.MagazzinoOrdini = leggi("PUNTO VENDITA", "Ordini").leftJustified(2, u' ', true);
    leggiImpostazioniCassa(s, ini);
    s.Rigo1 = leggi("MISURATORE FISCALE", "1° RIGO");
    s.Rigo2 = leggi("MISURATORE FISCALE", "2° RIGO");
    s.ServerSmtp = leggi("EMAIL", "SMTP");
    s.NomeMittente = leggi("EMAIL", "NOME");
    s.EmailMittente = leggi("EMAIL", "EMAIL");
    s.PasswordCassa = leggi("CASSA", "PWD");
    s.ScontoMassimo = intero(leggi("CASSA", "MAX"));
    s.OraFineMattina = oraFineMattina(leggi("AM FINE", "ORA"));
    // The working date starts as today's date on every load; it is not read from the file.
    s.DataLavoro = QDate::currentDate();
    s.BustaDescrizione = leggi("BUSTA SPESA", "DESCRIZIONE");
    // An amount that cannot be read gives zero, not an error.
    s.BustaImporto = Money::parse(leggi("BUSTA SPESA", "IMPORTO")).value_or(Money());
    s.OperatorePredefinito = leggi("OPERATORE", "Operatore");
    return errore;
}
