ATTACH DATABASE 'outside.sqlite' AS outside
CREATE TABLE outside.t (a int)
