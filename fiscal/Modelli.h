/*
 * Declares the five printer families behind model numbers 1 to 7, each overriding the same steps
 * of Misuratore. The channel each one returns decides how TestoScontrino hands the commands on:
 * only the Driver channel passes them through ComandiDriver. Capri alone overrides controlla. Rch
 * alone overrides apertura and finitura and keeps its model number.
 */
#pragma once

#include "fiscal/Misuratore.h"

// The printer families, one command language each.

// Model 1 "Capri": framed serial messages, acknowledged one by one.
class Capri : public Misuratore {
public:
    // The largest amount a message can carry, in cents.
    static constexpr qint64 MassimoCentesimi = 32767;

    Canale canale() const override { return Canale::SerialeConAck; }
    // The other families keep the base's empty answer and accept any receipt.
    QString controlla(const ScontrinoFiscale& s) const override;
    QStringList vendita(const RigaCarrello& riga, int numero) const override;
    QStringList sconto(const RigaCarrello& riga, int numero) const override;
    QStringList reso(const RigaCarrello& riga, int numero) const override;
    QStringList abbuono(const Deduzione& d) const override;
    QStringList acconto(const Deduzione& d, bool scontrinoAcconto) const override;
    QStringList ticket(const Deduzione& d) const override;
    QStringList chiusura(const ScontrinoFiscale& s, int numero) const override;
};

// Model 2 "Libeccio/Scirocco": fixed-column lines in "SCONTRINO.TXT".
class Libeccio : public Misuratore {
public:
    // Its lines go on as ComandiScontrino built them, since the base finitura returns them
    // unchanged.
    Canale canale() const override { return Canale::File; }
    QStringList vendita(const RigaCarrello& riga, int numero) const override;
    QStringList sconto(const RigaCarrello& riga, int numero) const override;
    QStringList reso(const RigaCarrello& riga, int numero) const override;
    QStringList abbuono(const Deduzione& d) const override;
    QStringList acconto(const Deduzione& d, bool scontrinoAcconto) const override;
    QStringList ticket(const Deduzione& d) const override;
    QStringList chiusura(const ScontrinoFiscale& s, int numero) const override;
};

// Model 3 "Speed": plain strings on the serial port.
class Speed : public Misuratore {
public:
    // Has no finitura of its own, so its chiusura appends the courtesy commands itself.
    Canale canale() const override { return Canale::SerialeXonXoff; }
    QStringList vendita(const RigaCarrello& riga, int numero) const override;
    QStringList sconto(const RigaCarrello& riga, int numero) const override;
    QStringList reso(const RigaCarrello& riga, int numero) const override;
    QStringList abbuono(const Deduzione& d) const override;
    QStringList acconto(const Deduzione& d, bool scontrinoAcconto) const override;
    QStringList ticket(const Deduzione& d) const override;
    QStringList chiusura(const ScontrinoFiscale& s, int numero) const override;
};

// Model 4 "Micropos": keyword lines in "SCONTRINO.TXT".
class Micropos : public Misuratore {
public:
    Canale canale() const override { return Canale::File; }
    QStringList vendita(const RigaCarrello& riga, int numero) const override;
    QStringList sconto(const RigaCarrello& riga, int numero) const override;
    QStringList reso(const RigaCarrello& riga, int numero) const override;
    QStringList abbuono(const Deduzione& d) const override;
    QStringList acconto(const Deduzione& d, bool scontrinoAcconto) const override;
    QStringList ticket(const Deduzione& d) const override;
    QStringList chiusura(const ScontrinoFiscale& s, int numero) const override;
};

// Models 5 "MCT PrintF", 6 "RCH Spot" and 7 "RCH Over": command lines for the driver program.
class Rch : public Misuratore {
public:
    // CreaMisuratore builds it only for models 5, 6 and 7.
    explicit Rch(int modello) : modello_(modello) {}

    Canale canale() const override { return Canale::Driver; }
    // Starts with the driver's heading, whose count is a placeholder, then "=K", and "=C1" for
    // every model but 6.
    QStringList apertura(const ImpostazioniMisuratore& imp) const override;
    QStringList vendita(const RigaCarrello& riga, int numero) const override;
    QStringList sconto(const RigaCarrello& riga, int numero) const override;
    QStringList reso(const RigaCarrello& riga, int numero) const override;
    QStringList abbuono(const Deduzione& d) const override;
    QStringList acconto(const Deduzione& d, bool scontrinoAcconto) const override;
    QStringList ticket(const Deduzione& d) const override;
    QStringList chiusura(const ScontrinoFiscale& s, int numero) const override;
    // When the printer is not on the network, replaces the placeholder with the number 0. Then
    // adds "=c" for model 5 and the courtesy commands for models 5 and 7.
    QStringList finitura(QStringList comandi, const ScontrinoFiscale& s, const ImpostazioniMisuratore& imp) const override;

private:
    // Shortens the line's description to the model's width and cleans it for the "/(...)" field.
    QString descrizione(const RigaCarrello& riga) const;
    // Model 6 gets no "=C1" and no courtesy commands; only model 5 gets "=c".
    int modello_;
};
