#include "uscita/Foglio.h"

#include "core/Money.h"
#include "pdf/ApriDocumento.h"

#include <QDateTime>
#include <QList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

namespace {

// A cell holds at most this many characters; a longer text would be refused whole.
constexpr qsizetype TestoMassimo = 32767;

// The rows a worksheet holds; the rows past them go on in a further worksheet.
constexpr int RigheFoglioPredefinite = 1048576;
int righePerFoglio = RigheFoglioPredefinite;

struct CellaTesta {
    lxw_col_t colonna;
    QVariant valore;
    int formato;
};

} // namespace

struct Foglio::Libro {
    lxw_workbook* libro = nullptr;
    lxw_worksheet* foglio = nullptr;  // the first worksheet
    QList<lxw_worksheet*> fogli;      // every worksheet, the first one included
    QList<CellaTesta> testa;          // row 1, repeated at the top of each further worksheet
    int righe = RigheFoglioPredefinite;
    lxw_format* formati[5] = {};
    lxw_format* dataOra = nullptr;
    QString cartella;
    QString nome;       // the file's name without the counter and the extension
    QString provvisorio; // where the library writes, renamed once complete
    QString errore;
};

// The routines of the workbook reach the state of the Foglio they are given through here.
struct LibroFoglio {
    static Foglio::Libro& di(Foglio& f) { return *f.libro_; }
    static const Foglio::Libro& di(const Foglio& f) { return *f.libro_; }
};

namespace {

using LibroAperto = Foglio::Libro;

lxw_format* formatoNumerico(lxw_workbook* libro, const char* schema)
{
    lxw_format* f = workbook_add_format(libro);
    format_set_num_format(f, schema);
    return f;
}

// The library closes the rows' scratch file only when it copies rows from it into the package:
// a workbook dropped, or one without a single cell, would keep it open (it is already unlinked,
// so nothing stays on disk once closed).
void chiudiRigheProvvisorie(lxw_worksheet* foglio)
{
    if (foglio && foglio->optimize_tmpfile) {
        fclose(foglio->optimize_tmpfile);
        foglio->optimize_tmpfile = nullptr;
        foglio->file = nullptr;
    }
}

void chiudiRigheProvvisorie(LibroAperto& c)
{
    for (lxw_worksheet* f : c.fogli)
        chiudiRigheProvvisorie(f);
}

// Frees the workbook without writing it.
void scarta(LibroAperto& c)
{
    chiudiRigheProvvisorie(c);
    lxw_workbook_free(c.libro);
    c.libro = nullptr;
    c.foglio = nullptr;
    c.fogli.clear();
    std::fill(std::begin(c.formati), std::end(c.formati), nullptr);
    c.dataOra = nullptr;
    if (!c.provvisorio.isEmpty())
        QFile::remove(c.provvisorio);
    c.provvisorio.clear();
}

lxw_datetime dataFoglio(const QDate& d, const QTime& t)
{
    lxw_datetime v{};
    if (d.isValid()) {
        v.year = d.year();
        v.month = d.month();
        v.day = d.day();
    }
    if (t.isValid()) {
        v.hour = t.hour();
        v.min = t.minute();
        v.sec = t.second() + t.msec() / 1000.0;
    }
    return v;
}

lxw_error scriviData(lxw_worksheet* foglio, lxw_row_t r, lxw_col_t k, const QDate& d, const QTime& t, lxw_format* f)
{
    // Spreadsheet dates begin in 1900: an older one (a year typed wrong) is shown as written.
    if (d.isValid() && (d.year() < 1900 || d.year() > 9999)) {
        QString testo = d.toString(QStringLiteral("dd/MM/yyyy"));
        if (t.isValid())
            testo += t.toString(QStringLiteral(" HH:mm:ss"));
        return worksheet_write_string(foglio, r, k, testo.toUtf8().constData(), nullptr);
    }
    lxw_datetime v = dataFoglio(d, t);
    return worksheet_write_datetime(foglio, r, k, &v, f);
}

bool vuoto(const QVariant& valore)
{
    if (valore.isNull())
        return true;
    switch (valore.metaType().id()) {
    case QMetaType::QString: return valore.toString().isEmpty();
    case QMetaType::QDate: return !valore.toDate().isValid();
    case QMetaType::QTime: return !valore.toTime().isValid();
    case QMetaType::QDateTime: return !valore.toDateTime().isValid();
    default: return false;
    }
}

// A date or a time shown as a bare serial number helps nobody: without a date or time format
// of the caller's, the value's own one applies.
lxw_format* formatoTemporale(const LibroAperto& c, int formato, lxw_format* proprio)
{
    return formato == FormatoData || formato == FormatoOra ? c.formati[formato] : proprio;
}

// The file name that is still free: nome.xlsx, then nome_2.xlsx, nome_3.xlsx...
QString nomeLibero(const QString& base)
{
    QString percorso = base + QStringLiteral(".xlsx");
    for (int n = 2; QFile::exists(percorso); ++n)
        percorso = base + QStringLiteral("_%1.xlsx").arg(n);
    return percorso;
}

} // namespace

Foglio::Foglio() : libro_(std::make_unique<Libro>())
{
}

Foglio::~Foglio()
{
    if (libro_)
        scarta(*libro_);
}

Foglio::Foglio(Foglio&&) noexcept = default;

Foglio& Foglio::operator=(Foglio&& altro) noexcept
{
    if (this != &altro) {
        if (libro_)
            scarta(*libro_);
        libro_ = std::move(altro.libro_);
    }
    return *this;
}

Foglio::operator bool() const
{
    return libro_ && libro_->libro;
}

Foglio ApriFoglio(const QString& nome, const QString& cartella)
{
    Foglio aperto;
    LibroAperto& c = LibroFoglio::di(aperto);
    const QString dir = QDir::cleanPath(cartella);
    c.nome = QDir(dir).filePath(nome + u'_' + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")));

    // The library opens its file only when it writes the whole package: a folder that cannot be
    // written is found now. The name tried is the one it will write (then renamed), the file
    // itself it creates anew, with the usual permissions.
    {
        QTemporaryFile prova(c.nome + QStringLiteral("_XXXXXX.tmp"));
        if (!prova.open()) {
            c.errore = QStringLiteral("Impossibile creare il foglio di calcolo in %1: %2").arg(dir, prova.errorString());
            return aperto;
        }
        c.provvisorio = prova.fileName();
    }
    c.cartella = dir;

    // Rows go to a scratch file beside the workbook, not into memory.
    const QByteArray scratch = QFile::encodeName(dir);
    lxw_workbook_options opzioni{};
    opzioni.constant_memory = LXW_TRUE;
    opzioni.tmpdir = const_cast<char*>(scratch.constData());
    opzioni.use_zip64 = LXW_TRUE;
    c.libro = workbook_new_opt(QFile::encodeName(c.provvisorio).constData(), &opzioni);
    if (c.libro)
        c.foglio = workbook_add_worksheet(c.libro, nullptr);
    if (c.foglio)
        c.fogli << c.foglio;
    c.righe = righePerFoglio;
    if (!c.foglio) {
        c.errore = QStringLiteral("Impossibile creare il foglio di calcolo in %1: spazio temporaneo non disponibile").arg(dir);
        scarta(c);
        return aperto;
    }
    c.formati[FormatoImporto] = formatoNumerico(c.libro, "###,###.00");
    c.formati[FormatoAliquota] = formatoNumerico(c.libro, "0.00");
    c.formati[FormatoData] = formatoNumerico(c.libro, "dd/mm/yyyy");
    c.formati[FormatoOra] = formatoNumerico(c.libro, "hh:mm:ss");
    c.dataOra = formatoNumerico(c.libro, "dd/mm/yyyy hh:mm:ss");
    return aperto;
}

namespace {

lxw_error scrivi(const LibroAperto& c, lxw_worksheet* foglio, lxw_row_t r, lxw_col_t k, const QVariant& valore, int formato)
{
    lxw_format* f = formato >= 0 && formato < 5 ? c.formati[formato] : nullptr;
    if (valore.metaType() == QMetaType::fromType<Money>())
        return worksheet_write_number(foglio, r, k, double(valore.value<Money>().units()) / Money::Scala, f);
    switch (valore.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return worksheet_write_number(foglio, r, k, valore.toDouble(), f);
    case QMetaType::Bool:
        return worksheet_write_boolean(foglio, r, k, valore.toBool(), f);
    case QMetaType::QDate:
        return scriviData(foglio, r, k, valore.toDate(), {}, formatoTemporale(c, formato, c.formati[FormatoData]));
    case QMetaType::QTime:
        return scriviData(foglio, r, k, {}, valore.toTime(), formatoTemporale(c, formato, c.formati[FormatoOra]));
    case QMetaType::QDateTime: {
        const QDateTime t = valore.toDateTime();
        return scriviData(foglio, r, k, t.date(), t.time(), formatoTemporale(c, formato, c.dataOra));
    }
    default:
        return worksheet_write_string(foglio, r, k, valore.toString().left(TestoMassimo).toUtf8().constData(), f);
    }
}

// The worksheet and its row for a row of the list: the first worksheet takes the first rows,
// each further one its heading row and then as many rows as fit under it.
std::pair<int, lxw_row_t> posizione(const LibroAperto& c, qint64 riga)
{
    if (riga <= c.righe)
        return {0, lxw_row_t(riga - 1)};
    const qint64 oltre = riga - c.righe - 1;
    return {int(oltre / (c.righe - 1)) + 1, lxw_row_t(oltre % (c.righe - 1) + 1)};
}

// The further worksheet n, opened with the heading row of the first.
lxw_worksheet* foglioNumero(LibroAperto& c, int n)
{
    while (c.fogli.size() <= n) {
        lxw_worksheet* nuovo = workbook_add_worksheet(c.libro, nullptr);
        if (!nuovo)
            return nullptr;
        c.fogli << nuovo;
        for (const CellaTesta& t : c.testa)
            scrivi(c, nuovo, 0, t.colonna, t.valore, t.formato);
    }
    return c.fogli[n];
}

} // namespace

void ScriviCella(Foglio& libro, int foglio, int riga, int colonna, const QVariant& valore, int formato)
{
    if (!libro)
        return;
    LibroAperto& c = LibroFoglio::di(libro);
    if (!c.foglio || foglio != 1 || riga < 1 || colonna < 1 || vuoto(valore))
        return;
    const lxw_col_t k = lxw_col_t(colonna - 1);
    if (riga == 1 && c.righe > 1)
        c.testa.append({k, valore, formato});
    const auto [numero, r] = posizione(c, riga);
    lxw_worksheet* f = k < LXW_COL_MAX ? foglioNumero(c, numero) : nullptr;
    lxw_error esito = LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    if (f) {
        esito = scrivi(c, f, r, k, valore, formato);
        // Within the worksheet's bounds this is a row already left, which is ignored.
        if (esito == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)
            esito = LXW_NO_ERROR;
    }
    // A cell the workbook cannot hold is a cell lost: the workbook is then not given as written.
    if (esito != LXW_NO_ERROR && c.errore.isEmpty())
        c.errore = QStringLiteral("Impossibile scrivere la cella alla riga %1, colonna %2 del foglio di calcolo: %3")
                       .arg(riga).arg(colonna).arg(QString::fromUtf8(lxw_strerror(esito)));
}

void ImpostaRighePerFoglio(int righe)
{
    righePerFoglio = righe >= 2 && righe <= RigheFoglioPredefinite ? righe : RigheFoglioPredefinite;
}

QString ChiudiFoglio(Foglio& libro)
{
    if (!libro)
        return {};
    LibroAperto& c = LibroFoglio::di(libro);
    // A failed workbook_close leaves the rows' scratch file open: a folder gone in the meantime
    // is caught first and the workbook dropped as an abandoned one.
    if (!QFileInfo(c.cartella).isDir()) {
        c.errore = QStringLiteral("Impossibile scrivere il foglio di calcolo %1.xlsx: la cartella non è più raggiungibile")
                       .arg(c.nome);
        scarta(c);
        return {};
    }
    // Cells were lost: no file is given as the list.
    if (!c.errore.isEmpty()) {
        scarta(c);
        return {};
    }
    for (lxw_worksheet* f : c.fogli)
        if (f->dim_rowmin == LXW_ROW_MAX)
            chiudiRigheProvvisorie(f);
    c.foglio = nullptr; // workbook_close frees it
    c.fogli.clear();
    const lxw_error esito = workbook_close(std::exchange(c.libro, nullptr));
    std::fill(std::begin(c.formati), std::end(c.formati), nullptr);
    c.dataOra = nullptr;
    const QString provvisorio = std::exchange(c.provvisorio, QString());
    if (esito != LXW_NO_ERROR) {
        c.errore = QStringLiteral("Impossibile scrivere il foglio di calcolo %1.xlsx: %2")
                       .arg(c.nome, QString::fromUtf8(lxw_strerror(esito)));
        QFile::remove(provvisorio);
        return {};
    }
    QString percorso = nomeLibero(c.nome);
    QFile completo(provvisorio);
    // Another export may take the name between the check and the rename: try the next one.
    for (int tentativi = 0; !completo.rename(percorso); percorso = nomeLibero(c.nome)) {
        if (++tentativi > 10 || !QFile::exists(percorso)) {
            c.errore = QStringLiteral("Impossibile scrivere il foglio di calcolo %1: %2").arg(percorso, completo.errorString());
            QFile::remove(provvisorio);
            return {};
        }
    }
    c.errore.clear();
    return percorso;
}

QString MostraFoglio(Foglio& libro)
{
    const QString percorso = ChiudiFoglio(libro);
    if (!percorso.isEmpty())
        ApriDocumento(percorso);
    return percorso;
}

void AbbandonaFoglio(Foglio& libro)
{
    if (libro)
        scarta(LibroFoglio::di(libro));
}

QString ErroreFoglio(const Foglio& libro)
{
    return LibroFoglio::di(libro).errore;
}
