PRAGMA writable_schema = ON
SELECT load_extension('x')
DETACH DATABASE main
