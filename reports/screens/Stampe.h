#pragma once

#include "reports/SelezioneStampe.h"

#include <QDialog>
#include <QMap>
#include <functional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// "Stampe": the reports over a selection of checked values in eight lists and a period, and the
// two archive clean-ups.
class stampe : public QDialog {
    Q_OBJECT
public:
    explicit stampe(QWidget* parent = nullptr);

    // The controls by caption, for the keyboard and for tests.
    QTreeWidget* elenco(const QString& didascalia) const { return elenchi_.value(didascalia); }
    QPushButton* tutti(const QString& didascaliaElenco) const { return tutti_.value(didascaliaElenco); }
    QPushButton* pulsante(const QString& nome) const;
    QCheckBox* casella(const QString& didascalia) const { return caselle_.value(didascalia); }
    QRadioButton* opzione(const QString& didascalia) const { return opzioni_.value(didascalia); }
    QDateEdit* dal() const { return dal_; }
    QDateEdit* al() const { return al_; }
    QComboBox* prezzo() const { return prezzo_; }

    // What the screen's controls select, as the reports take it.
    SelezioneStampe selezione() const;
    OpzioniStampe opzioni() const;

private:
    void riempiElenchi();
    QWidget* zonaElenchi();
    QWidget* zonaOpzioni();
    QWidget* zonaPulsanti();
    // Runs a report with the busy pointer and a progress dialog the user may stop.
    void esegui(const std::function<RisultatoStampa(const Avanzamento&)>& stampa);
    void inventario();
    void arrivi();
    void azzeraNegativi();
    void azzeraSelezionati();

    QMap<QString, QTreeWidget*> elenchi_;
    QMap<QString, QPushButton*> tutti_;
    QMap<QString, QCheckBox*> caselle_;
    QMap<QString, QRadioButton*> opzioni_;
    QDateEdit* dal_ = nullptr;
    QDateEdit* al_ = nullptr;
    QComboBox* prezzo_ = nullptr;
    QProgressBar* barra_ = nullptr;
};
