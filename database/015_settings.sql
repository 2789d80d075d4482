/* Core: the next weighing number of the whole database. */

/* The weighing store takes NEXT VALUE FOR WEIGHT_NBR_SEQ as the number of each new weighing. */
CREATE SEQUENCE WEIGHT_NBR_SEQ;

SET TERM ^ ;

/* WITH_INSERT 0 reads: NEXT_NBR is the number the next weighing gets. WITH_INSERT 1 sets the counter to NEW_NBR, so
   that the next weighing gets NEW_NBR + 1, and reports that number. The counter is a sequence: setting it is not
   undone by a rollback. */
CREATE OR ALTER PROCEDURE WEIGHT_NBR_SELECT_NEW (WITH_INSERT INTEGER, NEW_NBR INTEGER)
RETURNS (NEXT_NBR INTEGER)
AS
DECLARE VARIABLE CURRENT_NBR BIGINT;
BEGIN
  CURRENT_NBR = GEN_ID(WEIGHT_NBR_SEQ, 0);
  IF (COALESCE(:WITH_INSERT, 0) = 1 AND :NEW_NBR IS NOT NULL) THEN
    CURRENT_NBR = GEN_ID(WEIGHT_NBR_SEQ, :NEW_NBR - :CURRENT_NBR);
  NEXT_NBR = :CURRENT_NBR + 1;
  SUSPEND;
END^

SET TERM ; ^

COMMIT;
