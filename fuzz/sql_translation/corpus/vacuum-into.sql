VACUUM INTO 'copy.sqlite'
