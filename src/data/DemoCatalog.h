#pragma once

#include "data/DrawnPictures.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>

// The words the demonstration data is made of: a Thai municipality's departments, people,
// vehicles, places, parts and service charges.
namespace DemoCatalog {

struct Department
{
    QString name;
    QString creditTerm;
};

struct VehicleModel
{
    int typeIndex;                  // into vehicleTypes()
    DrawnPictures::VehicleShape shape;
    QString brand;
    QString model;
    QString body;                   // PRO_DESP
    int fuelIndex;                  // into fuelTypes()
    QString cylinders, cc, horsePower, wheels, weight, weightCarry, weightAll, seats;
    double litresPerFill;           // a usual dispensing
};

struct PartKind
{
    QString name;
    QString group;
    QString unit;
    double price;        // typical purchase price per unit
    QString warranty;    // WARN_TERM
    bool perModel;       // one part per vehicle model (filters, brake pads) or one for all
};

struct ServiceCharge
{
    QString name;
    QString unit;
    double price;
};

// A fault as reported at reception, with the part kinds and service charges (by name) that
// usually mend it.
struct Fault
{
    QString text;
    QStringList parts;
    QStringList charges;
};

struct Colour
{
    QString name;
    QColor colour;
};

const QVector<Department> &departments();
const QStringList &firstNames();
const QStringList &lastNames();
const QStringList &vehicleTypes();
const QStringList &fuelTypes();
const QStringList &brands();
const QVector<VehicleModel> &vehicleModels();
const QVector<Colour> &colours();
const QStringList &plateLetters();
const QStringList &useReasons();
const QStringList &places();
const QStringList &accidents();
const QVector<Fault> &faults();
const QStringList &conditions();
const QVector<PartKind> &partKinds();
const QVector<ServiceCharge> &serviceCharges();
const QStringList &supplierNames();
const QStringList &provinces();
const QStringList &creditTerms(); // the sixteen payment terms

} // namespace DemoCatalog
