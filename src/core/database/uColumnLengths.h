#pragma once

// The lengths, in characters, of the text columns that users type into, as the schema declares them. An editor bound
// to one of these columns takes no more than its length (a shorter limit of its own stays), grid sources report them
// for their columns (TGridModelBase::MaxLengthRole), and a grid filter longer than its column finds no row, so that
// no write or filter ever hands the database a text longer than its column.
namespace TColumnLength {

// DICTIONARIES.NAME and DICTIONARY_ITEMS.NAME (access groups are dictionary items as well).
inline constexpr int DictionaryName = 100;
// USERS.FIRST_NAME, USERS.SURNAME and USERS.LOGIN.
inline constexpr int UserName = 100;
inline constexpr int UserLogin = 100;
// WEIGHT_SERIES.NAME: the series identifier.
inline constexpr int SeriesName = 100;
// ELEMENT_TYPES.NAME, ATTRIBUTE_TYPES.NAME and WEIGHT_TYPES.NAME.
inline constexpr int TypeName = 255;
// ELEMENTS.NAME.
inline constexpr int ElementName = 255;
// TERMINALS.NAME.
inline constexpr int TerminalName = 255;
// LICENCES.NAME, ADDRESS, PHONE and LOCATION.
inline constexpr int LicenceText = 100;
// SCALES.NAME.
inline constexpr int ScaleName = 100;
// The long text values of attributes (D_VALUE_TEXT_500), the longest value an element's extra column shows.
inline constexpr int AttributeLongText = 500;
// ELEM_FILES.DESCRIPTION and ELEM_PICTURES.DESCRIPTION.
inline constexpr int FileDescription = 500;
// SERIALIZATION.NAME: the names of stored report templates.
inline constexpr int TemplateName = 100;

// The schema's columns whose lengths the values above copy, each with the value that copies it. The schema test
// reads their lengths from a new database, and those of the procedures' parameters that carry them.
struct TColumnOf
{
    int Length;
    const char *Table;
    const char *Column;
};
inline constexpr TColumnOf Columns[] = {
    {DictionaryName, "DICTIONARIES", "NAME"},
    {DictionaryName, "DICTIONARY_ITEMS", "NAME"},
    {UserName, "USERS", "FIRST_NAME"},
    {UserName, "USERS", "SURNAME"},
    {UserLogin, "USERS", "LOGIN"},
    {SeriesName, "WEIGHT_SERIES", "NAME"},
    {TypeName, "ELEMENT_TYPES", "NAME"},
    {TypeName, "ATTRIBUTE_TYPES", "NAME"},
    {TypeName, "WEIGHT_TYPES", "NAME"},
    {ElementName, "ELEMENTS", "NAME"},
    {TerminalName, "TERMINALS", "NAME"},
    {LicenceText, "LICENCES", "NAME"},
    {LicenceText, "LICENCES", "ADDRESS"},
    {LicenceText, "LICENCES", "PHONE"},
    {LicenceText, "LICENCES", "LOCATION"},
    {ScaleName, "SCALES", "NAME"},
    {AttributeLongText, "ELEM_ATTR_VALUES", "VALUE_TEXT_500"},
    {AttributeLongText, "WEIGHT_ATTR_VALUES", "VALUE_TEXT_500"},
    {FileDescription, "ELEM_FILES", "DESCRIPTION"},
    {FileDescription, "ELEM_PICTURES", "DESCRIPTION"},
    {TemplateName, "SERIALIZATION", "NAME"},
};

} // namespace TColumnLength
