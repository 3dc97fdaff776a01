
CREATE TABLE ScriptRows (a int)
GO
 GO
INSERT INTO ScriptRows VALUES (1)
GO 
