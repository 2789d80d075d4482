/* Weighing data: the ten value columns of an attribute value row (weighings' and elements' values). A row holds its
   value in the one column of its attribute's data type (11 to 22) and NULL in the other nine; files (20) and
   pictures (22) hold no value. */
CREATE DOMAIN D_VALUE_INTEGER AS INTEGER;          /* 11 integer */
CREATE DOMAIN D_VALUE_FLOAT AS DOUBLE PRECISION;   /* 12 decimal, rounded to 2 decimals */
CREATE DOMAIN D_VALUE_DATE AS DATE;                /* 13 date */
CREATE DOMAIN D_VALUE_DATETIME AS TIMESTAMP;       /* 14 date and time */
CREATE DOMAIN D_VALUE_TIME AS TIME;                /* 15 time */
CREATE DOMAIN D_VALUE_ID_DICT_ITEM AS INTEGER;     /* 16 dictionary item, only above 0 */
CREATE DOMAIN D_VALUE_TEXT_100 AS VARCHAR(100);    /* 17 short text, stripped */
CREATE DOMAIN D_VALUE_TEXT_500 AS VARCHAR(500);    /* 18 long text, stripped */
CREATE DOMAIN D_VALUE_BOOLEAN AS BOOLEAN;          /* 19 yes/no */
CREATE DOMAIN D_VALUE_ID_ELEMENT AS INTEGER;       /* 21 element, only above 0 */
COMMIT;
