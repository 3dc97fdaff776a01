object Root: TComponent
  Tag = 5
  object Child: TComponent
  end
end
