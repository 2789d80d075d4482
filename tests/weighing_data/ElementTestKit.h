/*
 * Gives the weighing-data tests an element type to work with, and the elements and pictures to
 * fill it. SeedVehicleType() has to succeed on a session before NewVehicle() can get its empty
 * values for that type from TManagerCustomElement. The ids in the constants are written out again
 * in the SQL, so both have to change together.
 */
#pragma once

#include "TTestFiles.h"
#include "TTestSession.h"
#include "cItemCustomElement.h"
#include "cManagerCustomElement.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// An element type "Vehicles" (301) with one attribute of every data-type code, in this order:
//   0 Count (11), 1 Tare (13, decimal), 2 Kind (16), 3 Plate (17), 4 Notes (18), 5 Checked (19), 6 Documents (20),
//   7 Owner (21, contractors), 8 Photos (22), 9 Since (13, date).
namespace ElementKit {

inline constexpr int VehicleType = 301;
// The index of each attribute's value in an element's list. It is one less than the NUMBER_ON_LIST
// that the seed stores: RowOwner is 7 and Owner has number 8.
enum TValueRow : int
{
    RowCount = 0,
    RowTare,
    RowKind,
    RowPlate,
    RowNotes,
    RowChecked,
    RowDocuments,
    RowOwner,
    RowPhotos,
    RowSince,
};
// These two are ids from ATTRIBUTE_TYPES, not rows: Documents has id 306 but its value is in row
// 6.
inline constexpr int DocumentsType = 306;
inline constexpr int PhotosType = 308;

inline bool SeedVehicleType(TTestSession &session)
{
    const QStringList statements = {
        "insert into ELEMENT_TYPES (ID, NAME) values (301, 'Vehicles')",
        "insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (301, 'Count', 11)",
        "insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND) values (302, 'Kind', 16, 4)",
        "insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (303, 'Plate', 17)",
        "insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (304, 'Notes', 18)",
        "insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (305, 'Checked', 19)",
        "insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (306, 'Documents', 20)",
        "insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND) values (307, 'Owner', 21, 1)",
        "insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (308, 'Photos', 22)",
        "insert into ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE) values (309, 'Since', 13)",
    };
    // Stops at the first error, which session.Failure() then still holds; the rows inserted before
    // it stay.
    for (const QString &statement : statements)
        if (!session.Exec(statement))
            return false;
    // Attribute type ids in list order, matching TValueRow. Tare is the 13 here: it is not
    // inserted above, so the schema has to bring it.
    const QList<int> order = {301, 13, 302, 303, 304, 305, 306, 307, 308, 309};
    // For i = 1 this links attribute type 13 under id 302 as number 2 on the list.
    for (int i = 0; i < order.size(); ++i)
        if (!session.Exec(QStringLiteral("insert into ELEM_ATTR_TYPES (ID, ID_ELEMENT_TYPE, ID_ATTRIBUTE_TYPE, "
                                         "NUMBER_ON_LIST) values (?, 301, ?, ?)"),
                          {301 + i, order.at(i), i + 1}))
            return false;
    return true;
}

// A new vehicle with its empty values, as the element editor prepares it.
inline std::unique_ptr<TCustomElement> NewVehicle(const QString &name)
{
    // The caller owns the element, and nothing is written to the database here.
    auto element = std::make_unique<TCustomElement>();
    element->SetName(name);
    element->SetIdElementType(VehicleType);
    TManagerCustomElement::Instance()->PrepareAttributeValues(VehicleType, element->ListAttributeValues);
    return element;
}

// A picture file of the size, as a JPEG.
inline QString WritePicture(const QString &path, int width = 400, int height = 300)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(20, 120, 200));
    image.save(path, "JPEG");
    // The path comes back so that the call can stand directly as an argument.
    return path;
}

} // namespace ElementKit
