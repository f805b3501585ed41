unit Checksums;

{$IFDEF DEBUG}
  {$ASSERTIONS ON}
{$ENDIF}
{$R+,Q-}

(* Checksums of byte buffers: a plain Pascal CRC-32, an Adler-32 and a
   rotating sum written in assembler.
   { This brace comment sits inside a parenthesis-star comment. } *)

interface

uses
  SysUtils, Classes;

const
  CrcPolynomial = $EDB88320;
  AdlerModulus = 65521;
  DefaultSeed: Cardinal = $FFFFFFFF;

type
  TChecksumKind = (ckCrc32, ckAdler32, ckRotate);

  TChecksum = class(TObject)
  private
    FKind: TChecksumKind;
    FValue: Cardinal;
    FName: string;
    function GetHex: string;
  public
    constructor Create(AKind: TChecksumKind);
    procedure Update(const Buffer; Count: Integer); virtual;
    procedure Reset;
    property Kind: TChecksumKind read FKind write FKind default ckCrc32;
    property Value: Cardinal read FValue;
    property Hex: string read GetHex stored False;
    property Name: string index 3 read FName write FName nodefault;
  end;

function RotateSum(P: PByte; Count: Integer): Cardinal;

implementation

var
  CrcTable: array[0..255] of Cardinal;

procedure BuildTable;
var
  I, J: Integer;
  C: Cardinal;
begin
  for I := 0 to 255 do
  begin
    C := I;
    for J := 1 to 8 do
      if Odd(C) then
        C := (C shr 1) xor CrcPolynomial
      else
        C := C shr 1;
    CrcTable[I] := C;
  end;
end;

{ The rotating sum keeps ESI on the buffer and ECX on the count;
  it returns the sum in EAX as the register convention wants. }
function RotateSum(P: PByte; Count: Integer): Cardinal;
asm
        PUSH    ESI
        MOV     ESI, EAX        // the buffer
        MOV     ECX, EDX        // the count
        XOR     EAX, EAX
        TEST    ECX, ECX
        JZ      @@Done
@@Next: ROL     EAX, 5
        MOVZX   EDX, BYTE PTR [ESI]
        ADD     EAX, EDX
        INC     ESI
        DEC     ECX
        JNZ     @@Next          { loop while bytes are left }
@@Done: POP     ESI
        (* the result stays in EAX *)
end;

constructor TChecksum.Create(AKind: TChecksumKind);
begin
  inherited Create;
  FKind := AKind;
  FName := 'checksum ''' + IntToStr(Ord(AKind)) + '''';
  Reset;
end;

procedure TChecksum.Reset;
begin
  case FKind of
    ckCrc32: FValue := DefaultSeed;
    ckAdler32: FValue := 1;
  else
    FValue := 0;
  end;
end;

procedure TChecksum.Update(const Buffer; Count: Integer);
var
  P: PByte;
  A, B: Cardinal;
begin
  P := @Buffer;
  case FKind of
    ckCrc32:
      while Count > 0 do
      begin
        FValue := CrcTable[(FValue xor P^) and $FF] xor (FValue shr 8);
        Inc(P);
        Dec(Count);
      end;
    ckAdler32:
      begin
        A := FValue and $FFFF;
        B := FValue shr 16;
        while Count > 0 do
        begin
          A := (A + P^) mod AdlerModulus;
          B := (B + A) mod AdlerModulus;
          Inc(P);
          Dec(Count);
        end;
        FValue := (B shl 16) or A;
      end;
    ckRotate:
      FValue := FValue + RotateSum(P, Count);
  end;
end;

function TChecksum.GetHex: string;
begin
  Result := IntToHex(FValue, 8); // eight digits, 'like this'
end;

initialization
  BuildTable;
end.
