object dmBULK: TdmBULK
  OnCreate = DataModuleCreate
  object dbBULK: TVORAXDatabase
    AliasName = 'ZQV'
    Connected = False
  end
  object qyBULK: TVORAXQuery
    AutoEdit = False
    AutoOpen = False
    CacheSize = 1
    CursorType = ctStatic
    Database = dbBULK
    Options = []
    SearchDirection = sdAscending
    ReadOnly = False
  end
end
