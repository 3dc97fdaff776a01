object dmMain: TdmMain
  object dbMain: TVORAXDatabase
    AliasName = 'ZQV'
    Connected = False
  end
  object qySQL: TVORAXQuery
    AutoEdit = False
    AutoOpen = False
    CacheSize = 1
    CursorType = ctStatic
    Database = dbMain
    Options = []
    SearchDirection = sdAscending
    ReadOnly = False
  end
end
