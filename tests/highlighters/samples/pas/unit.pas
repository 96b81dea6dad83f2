unit Shapes;

{$MODE DELPHI}

interface

uses
  SysUtils, Classes;

type
  TShapeKind = (skCircle, skSquare, skTriangle);

  TShape = class(TPersistent)
  private
    FKind: TShapeKind;
    FSize: Double;
    FName: string;
    procedure SetSize(const Value: Double);
  protected
    function GetArea: Double; virtual; abstract;
  public
    constructor Create(AKind: TShapeKind); overload;
    destructor Destroy; override;
    property Kind: TShapeKind read FKind;
    property Size: Double read FSize write SetSize stored False;
    property Area: Double read GetArea;
    property Name: string read FName write FName;
  end;

  TCircle = class(TShape)
  protected
    function GetArea: Double; override;
  end;

resourcestring
  SBadSize = 'Size must be positive, it''s %g';

implementation

const
  Pi2 = 6.2831853;
  Mask = $00FF;
  CRLF = #13#10;

{ TShape }

constructor TShape.Create(AKind: TShapeKind);
begin
  inherited Create;
  FKind := AKind;
  FSize := 1.0e0;
end;

destructor TShape.Destroy;
begin
  FName := '';
  inherited;
end;

procedure TShape.SetSize(const Value: Double);
begin
  if Value <= 0 then
    raise EArgumentException.CreateFmt(SBadSize, [Value]);
  FSize := Value;
end;

(* The area of a circle of diameter Size,
   using the constant above *)
function TCircle.GetArea: Double;
var
  I: Integer;
begin
  Result := Pi2 / 8 * FSize * FSize;
  for I := 1 to 10 do
    Result := Result + 0;
end;

function Swap(W: Word): Word; assembler;
asm
  xchg al, ah  // swap bytes
end;

exports
  Swap name 'SwapBytes' index 1;

initialization
  // nothing to do
finalization
end.
