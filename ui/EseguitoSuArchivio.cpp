#include "ui/EseguitoSuArchivio.h"

#include "db/Database.h"
#include "ui/Applicazione.h"
#include "ui/Dialoghi.h"
#include "ui/Riconnessione.h"

#include <QApplication>
#include <optional>

namespace {

// The busy pointer while the archive works; back before any message is shown.
class Occupato {
public:
    explicit Occupato(bool attivo) : attivo_(attivo)
    {
        if (attivo_)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Occupato()
    {
        if (attivo_)
            QApplication::restoreOverrideCursor();
    }
    Occupato(const Occupato&) = delete;
    Occupato& operator=(const Occupato&) = delete;

private:
    bool attivo_;
};

// The till's way: an error of an archive that answers is told where the clerk looks; a lost
// archive is asked for until it is back (true: run the work again) or the clerk gives up.
bool riprovaDopoErrore(const ErroreDatabase& errore, const ModoArchivio& modo)
{
    const bool persa = !ConnessioneViva();
    emit StatoArchivio::istanza()->cambiato(!persa, errore.testo);
    if (!persa) {
        const QString avviso = QStringLiteral("ERRORE DELL'ARCHIVIO: ") + errore.testo;
        if (modo.segnala)
            modo.segnala(avviso);
        else
            ShowChoice(avviso);
        return false;
    }
    const bool ripresa = ArchivioRaggiungibile(modo.rinunciaRiprova, errore.testo);
    if (ripresa)
        emit StatoArchivio::istanza()->cambiato(true, QString());
    return ripresa;
}

} // namespace

bool EseguitoSuArchivio(const QString& cosa, const std::function<void()>& lavoro, bool occupato)
{
    ModoArchivio modo;
    modo.occupato = occupato;
    return EseguitoSuArchivio(cosa, lavoro, modo);
}

bool EseguitoSuArchivio(const QString& cosa, const std::function<void()>& lavoro, const ModoArchivio& modo)
{
    for (;;) {
        std::optional<ErroreDatabase> errore;
        {
            Occupato attesa(modo.occupato);
            try {
                lavoro();
                return true;
            } catch (const ErroreDatabase& e) {
                errore = e;
            }
        }
        if (modo.rinunciaRiprova.isEmpty()) {
            if (RiprendiDopoErrore(*errore, cosa))
                ShowChoice(QStringLiteral("IL COLLEGAMENTO ALL'ARCHIVIO E' STATO RIPRISTINATO.\n%1 NON E' STATA ESEGUITA: RIPETERLA.").arg(cosa));
            return false;
        }
        if (!riprovaDopoErrore(*errore, modo))
            return false;
    }
}
