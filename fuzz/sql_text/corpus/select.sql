ID
SELECT ID, Code, (SELECT MAX(a) FROM b) AS m
FROM dbo.Ed e
WHERE Code = '(x' AND [a)b] > 1
GROUP BY ID, Code
HAVING COUNT(*) > 0
ORDER BY Code DESC, [ID] ASC
OPTION (FAST 10)
