#include "pdf/Flate.h"

#define ZLIB_CONST
#include <zlib.h>

namespace {

// Page content is short lines of operators repeated from row to row: the fastest level
// already finds the repeats, the higher ones cost several times the time for a few percent.
constexpr int Livello = Z_BEST_SPEED;

} // namespace

struct CompressoreFlate::Stato {
    z_stream z{};
    bool pronto = false;
};

CompressoreFlate::CompressoreFlate() : stato_(std::make_unique<Stato>())
{
    stato_->pronto = deflateInit(&stato_->z, Livello) == Z_OK;
}

CompressoreFlate::~CompressoreFlate()
{
    if (stato_->pronto)
        deflateEnd(&stato_->z);
}

bool CompressoreFlate::Comprimi(QByteArrayView dati, QByteArray& compresso)
{
    compresso.clear();
    z_stream& z = stato_->z;
    if (!stato_->pronto || deflateReset(&z) != Z_OK)
        return false;
    // deflateBound is what the whole input can take in the worst case, so one call finishes.
    compresso.resize(qsizetype(deflateBound(&z, uLong(dati.size()))));
    z.next_in = reinterpret_cast<const Bytef*>(dati.data());
    z.avail_in = uInt(dati.size());
    z.next_out = reinterpret_cast<Bytef*>(compresso.data());
    z.avail_out = uInt(compresso.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) {
        compresso.clear();
        return false;
    }
    compresso.resize(qsizetype(z.total_out));
    return true;
}
