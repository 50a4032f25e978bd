#pragma once

#include <QList>
#include <QString>
#include <optional>

// What the till reads from the shared tables while a cart is built.

struct OperatoreCassa {
    qlonglong id = 0;
    QString nome;
};

// The operators of this store and those of no store, by name.
QList<OperatoreCassa> OperatoriCassa(const QString& siglaPV);

// "OP0" + four digits on an operator's badge: the operator with that number, by name.
// Nothing for text that is no badge or a badge of nobody.
std::optional<QString> OperatoreDaBadge(const QString& testo, const QList<OperatoreCassa>& operatori);

// The operator a text names: one of the list by its name (typed in any case) or by its badge.
// Nothing for anything else, a scanned article code among them.
std::optional<QString> OperatoreValido(const QString& testo, const QList<OperatoreCassa>& operatori);

struct ClienteCassa {
    QString nome;
    QString telefono;        // the mobile, else the telephone
    int indiceListino = 0;   // 0..3
    bool fidelity = false;   // found by its loyalty card
};

// The customers' names for the customer box.
QStringList NomiClienti();
// A text of digits is a loyalty card number, anything else a customer's name.
std::optional<ClienteCassa> CercaClienteCassa(const QString& testo);

// The highest discount the season allows; 0 when it sets none.
double MassimoScontoStagione(const QString& stagione);

// "VENDITA AL BANCO DEL: " with the working date, the fiscal printer model and port, and the
// operator once one is chosen.
QString TitoloCassa(const QString& data, int modello, int porta, const QString& operatore = {});
