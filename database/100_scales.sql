/* Scale indicators: the scales shared by every workstation. Each workstation keeps its own configuration of a scale
   (indicator, connection, receipts, cameras, whether it is active there) in its settings file under the scale's id;
   the database holds only the name and description. Scale 2 is the built-in test scale, whose weights are typed in
   by hand. */

CREATE TABLE SCALES (
  ID             INTEGER NOT NULL PRIMARY KEY,
  NAME           VARCHAR(100) NOT NULL,
  DESCRIPTION    VARCHAR(500),
  IS_DELETED     SMALLINT DEFAULT 0 NOT NULL,
  CREATION_DATE  TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
  ID_AUTHOR      INTEGER REFERENCES USERS (ID),
  EDIT_DATE      TIMESTAMP,
  ID_EDITOR      INTEGER REFERENCES USERS (ID)
);
CREATE SEQUENCE GEN_SCALES;
ALTER SEQUENCE GEN_SCALES RESTART WITH 300;
COMMIT;

INSERT INTO SCALES (ID, NAME, DESCRIPTION) VALUES (2, 'Waga testowa', '');

SET TERM ^ ;

/* Every scale that is not deleted, in id order. */
CREATE PROCEDURE SCALE_SELECT_LIST
RETURNS (
  ID INTEGER, NAME VARCHAR(100), CREATION_DATE TIMESTAMP, ID_AUTHOR INTEGER, EDIT_DATE TIMESTAMP, ID_EDITOR INTEGER,
  DESCRIPTION VARCHAR(500))
AS
BEGIN
  FOR SELECT S.ID, S.NAME, S.CREATION_DATE, S.ID_AUTHOR, S.EDIT_DATE, S.ID_EDITOR, S.DESCRIPTION
      FROM SCALES S
      WHERE S.IS_DELETED = 0
      ORDER BY S.ID
      INTO :ID, :NAME, :CREATION_DATE, :ID_AUTHOR, :EDIT_DATE, :ID_EDITOR, :DESCRIPTION
  DO SUSPEND;
END^

/* Inserts (ID 0), updates or deletes a scale. STATUS: 1 inserted, 2 updated, 3 marked deleted, 4 in use (a row of
   another table names the scale): nothing changes, the program deactivates the scale in its settings file instead,
   -1 another scale that is not deleted has this name (blanks around it and case aside), or a built-in scale (ids 1
   to 300) is to be deleted, -2 the id is no longer in the database. A new row that is deleted is not stored.
   ID_USER 0 is stored as NULL. */
CREATE PROCEDURE SCALE_INSERT_UPDATE (
  ID INTEGER, NAME VARCHAR(100), DESCRIPTION VARCHAR(500), ID_USER INTEGER, IS_DELETED SMALLINT)
RETURNS (STATUS INTEGER, NEW_ID INTEGER)
AS
BEGIN
  NEW_ID = COALESCE(:ID, 0);
  IF (:ID_USER = 0) THEN ID_USER = NULL;
  IF (:NEW_ID > 0 AND NOT EXISTS (SELECT 1 FROM SCALES S WHERE S.ID = :NEW_ID AND S.IS_DELETED = 0)) THEN
  BEGIN
    STATUS = -2;
    EXIT;
  END
  IF (COALESCE(:IS_DELETED, 0) = 1) THEN
  BEGIN
    IF (:NEW_ID = 0) THEN
    BEGIN
      STATUS = 3;
      EXIT;
    END
    IF (:NEW_ID <= 300) THEN
    BEGIN
      STATUS = -1;
      EXIT;
    END
    /* In use: the probe's DELETE meets a foreign key of a row that names the scale. */
    BEGIN
      BEGIN
        DELETE FROM SCALES WHERE ID = :NEW_ID;
        EXCEPTION E_IN_USE_PROBE;
      END
      WHEN EXCEPTION E_IN_USE_PROBE DO
      BEGIN
        UPDATE SCALES SET IS_DELETED = 1, EDIT_DATE = CURRENT_TIMESTAMP, ID_EDITOR = :ID_USER WHERE ID = :NEW_ID;
        STATUS = 3;
      END
      WHEN GDSCODE foreign_key DO
        STATUS = 4;
    END
    EXIT;
  END
  NAME = TRIM(:NAME);
  DESCRIPTION = TRIM(:DESCRIPTION);
  IF (EXISTS (SELECT 1 FROM SCALES S
              WHERE S.IS_DELETED = 0 AND UPPER(TRIM(S.NAME)) = UPPER(:NAME) AND S.ID <> :NEW_ID)) THEN
  BEGIN
    STATUS = -1;
    EXIT;
  END
  IF (:NEW_ID = 0) THEN
  BEGIN
    NEW_ID = NEXT VALUE FOR GEN_SCALES;
    INSERT INTO SCALES (ID, NAME, DESCRIPTION, ID_AUTHOR) VALUES (:NEW_ID, :NAME, :DESCRIPTION, :ID_USER);
    STATUS = 1;
  END
  ELSE
  BEGIN
    UPDATE SCALES SET NAME = :NAME, DESCRIPTION = :DESCRIPTION, EDIT_DATE = CURRENT_TIMESTAMP, ID_EDITOR = :ID_USER
    WHERE ID = :NEW_ID;
    STATUS = 2;
  END
END^

SET TERM ; ^

COMMIT;
