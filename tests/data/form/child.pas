unit child;

interface

uses base;

type
  TChildForm = class(TBaseForm)
    ExtraButton: TButton;
  end;

implementation

end.
