CREATE TABLE e.t (a int)
CREATE TABLE shop.dbo.t2 (a int)
