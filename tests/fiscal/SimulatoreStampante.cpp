/*
 * Runs a fake fiscal printer at one end of a socat pseudo-terminal pair. CoppiaSeriale starts
 * socat with two linked PTYs and waits until both links exist. SimulatoreStampante opens the
 * printer end in raw mode, and a background thread polls it and appends every byte to ricevuti_
 * under mutex_. With frames it splits the input at ETX, checks each frame and answers ACK once the
 * requested silences are spent. With strings it sends XOFF once bytes have come and XON after
 * riprendi(). The test thread reads copies taken under the same mutex.
 */
#include "tests/fiscal/SimulatoreStampante.h"

#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr char Stx = 0x02;
constexpr char Etx = 0x03;
constexpr char Ack = 0x06;
constexpr char Xon = 0x11;
constexpr char Xoff = 0x13;

QByteArray checksum(const QByteArray& corpo)
{
    unsigned somma = quint8(Stx);
    for (char c : corpo)
        somma ^= quint8(c);
    // XOR of STX and every body byte, in uppercase hex with no padding, so one or two characters;
    // an empty body gives "2".
    return QByteArray::number(somma, 16).toUpper();
}

// The body, when the frame's tail is the checksum of STX and the body.
std::optional<QByteArray> corpoValido(const QByteArray& contenuto)
{
    // The tail length is not known in advance, so both are tried, two first; the size check
    // accepts a tail only when the computed checksum has exactly that many characters.
    for (int lunghezza : {2, 1}) {
        const QByteArray corpo = contenuto.left(contenuto.size() - lunghezza);
        if (contenuto.size() > lunghezza && contenuto.endsWith(checksum(corpo)) && checksum(corpo).size() == lunghezza)
            return corpo;
    }
    return std::nullopt;
}

} // namespace

CoppiaSeriale::CoppiaSeriale(const QString& cartella) : cartella_(cartella)
{
    socat_.start(QStringLiteral("socat"), {QStringLiteral("PTY,raw,echo=0,link=") + cassa(),
                                           QStringLiteral("PTY,raw,echo=0,link=") + stampante()});
    // Ready only when socat started and both links appear within 20 s; qWaitFor keeps processing
    // events while it waits.
    pronta_ = socat_.waitForStarted()
        && QTest::qWaitFor([this] { return QFileInfo::exists(cassa()) && QFileInfo::exists(stampante()); }, 20000);
}

CoppiaSeriale::~CoppiaSeriale()
{
    socat_.terminate();
    // Terminate first, and kill only if socat has not ended within 5 s; the last wait reaps it
    // either way.
    if (!socat_.waitForFinished(5000))
        socat_.kill();
    socat_.waitForFinished();
}

SimulatoreStampante::SimulatoreStampante(const QString& dispositivo, Protocollo protocollo, int silenzi)
    : protocollo_(protocollo), silenzi_(silenzi)
{
    fd_ = ::open(dispositivo.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    // On failure no thread starts, aperto() reports false, and the destructor skips both join and
    // close.
    if (fd_ < 0)
        return;
    termios t{};
    tcgetattr(fd_, &t);
    // Raw mode keeps the line discipline from buffering or acting on control bytes such as ETX,
    // XON and XOFF.
    cfmakeraw(&t);
    tcsetattr(fd_, TCSANOW, &t);
    thread_ = std::thread([this] { ascolta(); });
}

SimulatoreStampante::~SimulatoreStampante()
{
    // The loop checks the atomic flag after each poll of at most 20 ms, so join returns soon.
    fine_ = true;
    if (thread_.joinable())
        thread_.join();
    if (fd_ >= 0)
        ::close(fd_);
}

QStringList SimulatoreStampante::corpi() const
{
    std::lock_guard blocco(mutex_);
    return corpi_;
}

QByteArray SimulatoreStampante::ricevuti() const
{
    std::lock_guard blocco(mutex_);
    return ricevuti_;
}

bool SimulatoreStampante::attendiByte(int quanti) const
{
    return QTest::qWaitFor([&] { return ricevuti().size() >= quanti; }, 20000);
}

void SimulatoreStampante::scrivi(char c)
{
    if (::write(fd_, &c, 1) != 1)
        ADD_FAILURE() << "il simulatore non riesce a rispondere";
}

void SimulatoreStampante::ascolta()
{
    while (!fine_) {
        pollfd p{fd_, POLLIN, 0};
        // Flow control is checked on every pass before the poll, so XOFF and XON go out within a
        // poll timeout even while the line is silent.
        if (protocollo_ == Protocollo::Stringhe)
            stringhe();
        if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
            continue;
        char buffer[512];
        const ssize_t letti = ::read(fd_, buffer, sizeof buffer);
        if (letti <= 0)
            continue;
        const QByteArray nuovi(buffer, int(letti));
        {
            std::lock_guard blocco(mutex_);
            ricevuti_ += nuovi;
        }
        if (protocollo_ == Protocollo::Trame)
            trame(nuovi);
    }
}

void SimulatoreStampante::trame(const QByteArray& nuovi)
{
    inAttesa_ += nuovi;
    // A frame can arrive split across reads, or several can share one read: inAttesa_ keeps the
    // unfinished tail until its ETX comes. Only the thread touches it, so it needs no lock.
    for (int fine = inAttesa_.indexOf(Etx); fine >= 0; fine = inAttesa_.indexOf(Etx)) {
        const QByteArray trama = inAttesa_.left(fine + 1);
        inAttesa_.remove(0, fine + 1);
        // The body lies between STX and ETX; a frame without a leading STX is recorded as
        // malformed.
        const auto corpo = trama.startsWith(Stx) ? corpoValido(trama.mid(1, trama.size() - 2)) : std::nullopt;
        {
            std::lock_guard blocco(mutex_);
            corpi_ << (corpo ? QString::fromLatin1(*corpo) : QStringLiteral("ERRATA:") + QString::fromLatin1(trama));
        }
        // Only valid frames spend a silence: with silenzi 1, the first valid frame gets no ACK and
        // the second does; a malformed frame never gets one.
        if (corpo && silenzi_-- <= 0)
            scrivi(Ack);
    }
}

void SimulatoreStampante::stringhe()
{
    std::lock_guard blocco(mutex_);
    // Busy printing: the till must hold what it still has to send until XON.
    if (allXoff_ < 0 && !ricevuti_.isEmpty()) {
        allXoff_ = int(ricevuti_.size());
        scrivi(Xoff);
    } else if (allXoff_ >= 0 && allXon_ < 0 && riprendi_) {
        allXon_ = int(ricevuti_.size());
        scrivi(Xon);
    }
}

int SimulatoreStampante::ricevutiAllXon() const
{
    std::lock_guard blocco(mutex_);
    return allXon_;
}
