#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

// Deflates the data of /FlateDecode streams. One compressor serves every stream of a file:
// its tables are set up once and only reset between streams.
class CompressoreFlate {
public:
    CompressoreFlate();
    ~CompressoreFlate();
    CompressoreFlate(const CompressoreFlate&) = delete;
    CompressoreFlate& operator=(const CompressoreFlate&) = delete;

    // The zlib stream of dati, replacing what compresso held. False only when zlib fails (out
    // of memory), compresso then left empty.
    bool Comprimi(QByteArrayView dati, QByteArray& compresso);

private:
    struct Stato;
    std::unique_ptr<Stato> stato_;
};
