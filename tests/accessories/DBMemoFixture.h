// A data-aware memo on a shown headless form, bound through a data source to
// the notes table of a real store (a SQLite file or the throw-away PostgreSQL
// server), with an edit box beside it to move the focus to.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "accessories/Rilodb.h"
#include "platform/Forms.h"
#include "platform/controls/Edit.h"
#include "platform/db/DbFixture.h"
#include "platform/win/Win.h"

// The memo with its state made visible.
class TProbeDBMemo : public TDBRiloMemo {
 public:
  using TDBRiloMemo::TDBRiloMemo;
  using TDBRiloMemo::FCallingEdit;
  using TDBRiloMemo::FFocused;
  using TDBRiloMemo::FMemoLoaded;
  using TDBRiloMemo::FPaintControl;
};

class DBMemoTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    if (IsSkipped()) return;
    CreateNotes();
    T = Table("notes");
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 320, 200);
    Source = new TDataSource(Form);
    Source->setDataSet(T);
    Memo = new TProbeDBMemo(Form);
    Memo->setUpdateMode(umImmediate);
    Memo->getFont()->setName("Rilo Test Fixed");
    Memo->setParent(Form);
    Memo->SetBounds(0, 0, 300, 120);
    Other = new TEdit(Form);
    Other->setParent(Form);
    Other->SetBounds(0, 150, 100, 24);
    Form->Show();
  }
  void TearDown() override {
    delete Form;
    Form = nullptr;
    DriverTest::TearDown();
  }

  // Binds the memo to Field and opens the table on record 1.
  void Bind(const std::string& Field) {
    Memo->SetDataSource(Source);
    Memo->SetDataField(Field);
    T->Open();
  }
  std::string Text() { return Memo->getLines()->Text(); }
  // A character or a key as the memo's window receives it.
  void TypeChar(char C) { SendMessage(Memo->getHandle(), WM_CHAR, static_cast<unsigned char>(C), 1); }
  void KeyDown(Word Key) { SendMessage(Memo->getHandle(), WM_KEYDOWN, Key, 1); }
  // The body of row Id as the store holds it, as hexadecimal of its bytes.
  std::string StoredHex(int Id, const std::string& Column = "body") {
    return Scalar("SELECT " + HexOfText(Column) + " FROM notes WHERE id = " + P(1), {TDBValue::Integer(Id)});
  }
  std::string Stored(int Id, const std::string& Column = "body") {
    return Scalar("SELECT " + Column + " FROM notes WHERE id = " + P(1), {TDBValue::Integer(Id)});
  }

  TTable* T = nullptr;
  TForm* Form = nullptr;
  TDataSource* Source = nullptr;
  TProbeDBMemo* Memo = nullptr;
  TEdit* Other = nullptr;
};
