#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <thread>

// Two serial ports wired to each other by socat, in a folder of the test: the till opens
// "cassa", the printer simulator "stampante".
class CoppiaSeriale {
public:
    explicit CoppiaSeriale(const QString& cartella);
    ~CoppiaSeriale();

    bool pronta() const { return pronta_; }
    QString cassa() const { return cartella_ + QStringLiteral("/cassa"); }
    QString stampante() const { return cartella_ + QStringLiteral("/stampante"); }

private:
    QString cartella_;
    QProcess socat_;
    bool pronta_ = false;
};

// A fiscal printer on the simulator's end of the pair, on a thread of its own.
// With frames (model 1) it checks STX, checksum and ETX of each message, records its body and
// answers ACK, but keeps silent on the first messages when told to. With strings (model 3) it
// records the bytes and, after the first ones, holds the till back with XOFF until told to
// go on, reading all the while what still comes.
class SimulatoreStampante {
public:
    enum class Protocollo { Trame, Stringhe };

    SimulatoreStampante(const QString& dispositivo, Protocollo protocollo, int silenzi = 0);
    ~SimulatoreStampante();

    bool aperto() const { return fd_ >= 0; }
    // The bodies of the messages received; "ERRATA:" and the bytes for a malformed one.
    QStringList corpi() const;
    QByteArray ricevuti() const;
    // Waits (for the thread, not for a deadline of the test) until this many bytes came in.
    bool attendiByte(int quanti) const;
    // Model 3: XON after the XOFF.
    void riprendi() { riprendi_ = true; }
    // The bytes that had come in when the printer said XON; -1 before.
    int ricevutiAllXon() const;

private:
    void ascolta();
    void trame(const QByteArray& nuovi);
    void stringhe();
    void scrivi(char c);

    int fd_ = -1;
    Protocollo protocollo_;
    int silenzi_;
    std::atomic<bool> riprendi_{false};
    int allXoff_ = -1;
    int allXon_ = -1;
    QByteArray inAttesa_;
    mutable std::mutex mutex_;
    QStringList corpi_;
    QByteArray ricevuti_;
    std::atomic<bool> fine_{false};
    std::thread thread_;
};
