/* Applied last. Raise the number with every change of the schema; the program refuses a database of another
   version with a clear message. The build reads the number from this line: */
INSERT INTO DB_INFO (ID, SCHEMA_VERSION) VALUES (1, 30);
COMMIT;
