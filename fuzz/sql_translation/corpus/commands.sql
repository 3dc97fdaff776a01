SET NOCOUNT ON
BEGIN TRANSACTION
TRUNCATE TABLE dbo.Cikk
BULK INSERT Cikk FROM 'C:\Csomag\Data\cikk.dat' WITH (DataFileType = 'native')
DROP TABLE IF EXISTS Cikk, [Other]
COMMIT
