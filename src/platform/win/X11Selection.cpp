// The CLIPBOARD and PRIMARY selections of the X display, bridged to the
// window layer's clipboard and primary selection.
//
// What we offer other programs (targets):
//   TARGETS, TIMESTAMP                     always
//   UTF8_STRING, text/plain;charset=utf-8  CF_TEXT (or the primary text) in UTF-8
//   STRING                                 the same in Latin-1; characters it lacks become '?'
//   TEXT                                   as UTF8_STRING
//   <format name>                          a registered clipboard format, its bytes unchanged
// Text leaves with LF line breaks (CR LF and lone CR become LF) and arrives
// with CR LF (every LF, CR LF and lone CR). Data larger than one request are
// sent and received in pieces (the INCR protocol). MULTIPLE is refused.
#include <poll.h>

#include <X11/Xatom.h>

#include <algorithm>

#include "platform/Cp1252.h"
#include "platform/SysUtils.h"
#include "platform/win/Clipboard.h"
#include "platform/win/SelectionData.h"
#include "platform/win/X11Display.h"

namespace {

// How long another program may take to answer one step of a transfer.
constexpr Cardinal AnswerTimeoutMs = 3000;
// A transfer to a program that stopped taking its pieces is dropped.
constexpr Cardinal AbandonedAfterMs = 30000;
// More than this from another program is refused rather than held in memory.
constexpr size_t MaxIncoming = size_t(1) << 30;

std::string ToSystemBreaks(const std::string& S) {
  std::string Out;
  Out.reserve(S.size());
  for (size_t I = 0; I < S.size(); ++I) {
    if (S[I] == '\r') {
      Out += '\n';
      if (I + 1 < S.size() && S[I + 1] == '\n') ++I;
    } else {
      Out += S[I];
    }
  }
  return Out;
}

std::string FromSystemBreaks(const std::string& S) {
  std::string Out;
  Out.reserve(S.size() + S.size() / 16);
  for (size_t I = 0; I < S.size(); ++I) {
    if (S[I] == '\r' || S[I] == '\n') {
      Out += "\r\n";
      if (S[I] == '\r' && I + 1 < S.size() && S[I + 1] == '\n') ++I;
    } else {
      Out += S[I];
    }
  }
  return Out;
}

bool Contains(const std::vector<Atom>& List, Atom A) { return std::find(List.begin(), List.end(), A) != List.end(); }

}  // namespace

size_t TX11Selections::MaxChunk() const {
  // A quarter of the largest request leaves room for the request's own fields.
  long Max = XExtendedMaxRequestSize(X.Dpy);
  if (Max == 0) Max = XMaxRequestSize(X.Dpy);
  return std::max<size_t>(4096, static_cast<size_t>(Max));
}

Time TX11Selections::ServerTime() {
  // A zero-length append makes the server stamp a PropertyNotify with its time.
  XChangeProperty(X.Dpy, X.SelectionXid, X.A.TimeProbe, X.A.TimeProbe, 8, PropModeAppend, nullptr, 0);
  XEvent E;
  if (WaitFor(PropertyNotify, X.A.TimeProbe, E)) return E.xproperty.time;
  return X.LastTime;
}

bool TX11Selections::WaitFor(int Type, Atom PropertyOrSelection, XEvent& Out) {
  struct TMatch {
    int Type;
    Atom What;
    Window Win;
  } Match{Type, PropertyOrSelection, X.SelectionXid};
  auto Predicate = [](Display*, XEvent* E, XPointer Arg) -> Bool {
    const auto* M = reinterpret_cast<const TMatch*>(Arg);
    if (E->type != M->Type) return False;
    if (M->Type == SelectionNotify)
      return E->xselection.requestor == M->Win && E->xselection.selection == M->What ? True : False;
    if (M->Type == PropertyNotify)
      return E->xproperty.window == M->Win && E->xproperty.atom == M->What ? True : False;
    return False;
  };
  Cardinal Start = GetTickCount();
  for (;;) {
    if (XCheckIfEvent(X.Dpy, &Out, Predicate, reinterpret_cast<XPointer>(&Match))) return true;
    // Other programs asking us meanwhile are answered, so that nobody waits on each other.
    XEvent Request;
    while (XCheckTypedEvent(X.Dpy, SelectionRequest, &Request)) Answer(Request.xselectionrequest);
    const Cardinal Elapsed = GetTickCount() - Start;
    if (Elapsed >= AnswerTimeoutMs) return false;
    pollfd P{ConnectionNumber(X.Dpy), POLLIN, 0};
    XFlush(X.Dpy);
    if (XPending(X.Dpy) == 0) poll(&P, 1, static_cast<int>(std::min<Cardinal>(AnswerTimeoutMs - Elapsed, 100)));
  }
}

void TX11Selections::Claim(Atom Selection) {
  const Time T = ServerTime();
  XSetSelectionOwner(X.Dpy, Selection, X.SelectionXid, T);
  if (XGetSelectionOwner(X.Dpy, Selection) == X.SelectionXid) OwnedSince[Selection] = T;
  XFlush(X.Dpy);
}

void TX11Selections::Release(Atom Selection) {
  if (XGetSelectionOwner(X.Dpy, Selection) == X.SelectionXid)
    XSetSelectionOwner(X.Dpy, Selection, None, OwnedSince.count(Selection) ? OwnedSince[Selection] : CurrentTime);
  OwnedSince.erase(Selection);
  XFlush(X.Dpy);
}

bool TX11Selections::IsForeign(Atom Selection) {
  const Window Owner = XGetSelectionOwner(X.Dpy, Selection);
  return Owner != None && Owner != X.SelectionXid;
}

std::vector<Atom> TX11Selections::OwnTargets(Atom Selection) {
  std::vector<Atom> T{X.A.Targets, X.A.Timestamp};
  const Atom TextTargets[] = {X.A.Utf8String, X.A.TextPlainUtf8, XA_STRING, X.A.Text};
  if (Selection == XA_PRIMARY) {
    std::string Text;
    if (OwnPrimaryText(Text)) T.insert(T.end(), std::begin(TextTargets), std::end(TextTargets));
    return T;
  }
  for (Cardinal F : OwnClipboardFormats()) {
    if (F == CF_TEXT) {
      T.insert(T.end(), std::begin(TextTargets), std::end(TextTargets));
    } else {
      const std::string Name = GetClipboardFormatName(F);
      if (!Name.empty()) T.push_back(XInternAtom(X.Dpy, Name.c_str(), False));
    }
  }
  return T;
}

bool TX11Selections::OwnBytes(Atom Selection, Atom Target, std::string& Bytes, Atom& Type) {
  const bool Utf8 = Target == X.A.Utf8String || Target == X.A.TextPlainUtf8 || Target == X.A.Text;
  if (Utf8 || Target == XA_STRING) {
    std::string Text;
    const bool Have = Selection == XA_PRIMARY ? OwnPrimaryText(Text) : OwnClipboardData(CF_TEXT, Text);
    if (!Have) return false;
    Text = ToSystemBreaks(Text);
    Bytes = Utf8 ? Cp1252ToUtf8(Text) : Cp1252ToLatin1(Text);
    Type = Target == X.A.Text ? X.A.Utf8String : Target;
    return true;
  }
  if (Selection != X.A.Clipboard) return false;
  char* Name = XGetAtomName(X.Dpy, Target);
  if (!Name) return false;
  const Cardinal Format = FindClipboardFormat(Name);
  XFree(Name);
  if (Format == 0 || !OwnClipboardData(Format, Bytes)) return false;
  Type = Target;
  return true;
}

bool TX11Selections::Serve(Window Requestor, Atom Property, Atom Selection, Atom Target) {
  if (Target == X.A.Targets) {
    const std::vector<Atom> T = OwnTargets(Selection);
    XChangeProperty(X.Dpy, Requestor, Property, X.A.Atom_, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(T.data()), static_cast<int>(T.size()));
    return true;
  }
  if (Target == X.A.Timestamp) {
    const long T = static_cast<long>(OwnedSince.count(Selection) ? OwnedSince[Selection] : CurrentTime);
    XChangeProperty(X.Dpy, Requestor, Property, X.A.Integer_, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&T), 1);
    return true;
  }
  if (Target == X.A.Multiple) return false;
  std::string Bytes;
  Atom Type = None;
  if (!OwnBytes(Selection, Target, Bytes, Type)) return false;
  if (Bytes.size() > MaxChunk()) {
    // Too large for one request: the requestor deletes the property after
    // each piece, and we send the next one then.
    XSelectInput(X.Dpy, Requestor, PropertyChangeMask);
    const long Size = static_cast<long>(Bytes.size());
    XChangeProperty(X.Dpy, Requestor, Property, X.A.Incr, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&Size), 1);
    const Cardinal Now = GetTickCount();
    Outgoing.erase(std::remove_if(Outgoing.begin(), Outgoing.end(),
                                  [&](const TOutgoing& O) {
                                    return (O.Requestor == Requestor && O.Property == Property) ||
                                           Now - O.LastActivity > AbandonedAfterMs;
                                  }),
                   Outgoing.end());
    Outgoing.push_back(TOutgoing{Requestor, Property, Type, std::move(Bytes), 0, Now});
    return true;
  }
  XChangeProperty(X.Dpy, Requestor, Property, Type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(Bytes.data()), static_cast<int>(Bytes.size()));
  return true;
}

void TX11Selections::Answer(XSelectionRequestEvent& R) {
  XSelectionEvent Reply{};
  Reply.type = SelectionNotify;
  Reply.display = R.display;
  Reply.requestor = R.requestor;
  Reply.selection = R.selection;
  Reply.target = R.target;
  Reply.time = R.time;
  // Obsolete clients name no property: the target is used.
  const Atom Property = R.property != None ? R.property : R.target;
  const bool Ours = R.owner == X.SelectionXid && OwnedSince.count(R.selection) &&
                    (R.time == CurrentTime || R.time >= OwnedSince[R.selection]);
  Reply.property = Ours && Serve(R.requestor, Property, R.selection, R.target) ? Property : None;
  XSendEvent(X.Dpy, R.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&Reply));
  XFlush(X.Dpy);
}

bool TX11Selections::HandleSelectionEvent(XEvent& E) {
  switch (E.type) {
    case SelectionRequest:
      Answer(E.xselectionrequest);
      return true;
    case SelectionClear:
      if (E.xselectionclear.window != X.SelectionXid) return false;
      OwnedSince.erase(E.xselectionclear.selection);
      if (E.xselectionclear.selection == X.A.Clipboard) ClipboardLostToOtherProgram();
      if (E.xselectionclear.selection == XA_PRIMARY) PrimaryLostToOtherProgram();
      return true;
    case PropertyNotify: {
      if (E.xproperty.state != PropertyDelete) return false;
      auto It = std::find_if(Outgoing.begin(), Outgoing.end(), [&](const TOutgoing& O) {
        return O.Requestor == E.xproperty.window && O.Property == E.xproperty.atom;
      });
      if (It == Outgoing.end()) return false;
      const size_t N = std::min(MaxChunk(), It->Data.size() - It->Offset);
      XChangeProperty(X.Dpy, It->Requestor, It->Property, It->Type, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(It->Data.data() + It->Offset), static_cast<int>(N));
      It->Offset += N;
      It->LastActivity = GetTickCount();
      // The zero-length piece closes the transfer.
      if (N == 0) {
        XSelectInput(X.Dpy, It->Requestor, NoEventMask);
        Outgoing.erase(It);
      }
      XFlush(X.Dpy);
      return true;
    }
    default:
      return false;
  }
}

namespace {

// Reads and deletes a property of Win; false when it is missing.
bool ReadProperty(Display* Dpy, Window Win, Atom Property, std::string& Bytes, Atom& Type, int& Format) {
  Bytes.clear();
  long Offset = 0;
  for (;;) {
    Atom ActualType = None;
    int ActualFormat = 0;
    unsigned long Count = 0, After = 0;
    unsigned char* Data = nullptr;
    if (XGetWindowProperty(Dpy, Win, Property, Offset, 1 << 20, False, AnyPropertyType, &ActualType, &ActualFormat,
                           &Count, &After, &Data) != Success) {
      XDeleteProperty(Dpy, Win, Property);
      return false;
    }
    if (ActualType == None) {
      if (Data) XFree(Data);
      return false;
    }
    Type = ActualType;
    Format = ActualFormat;
    // 32-bit items come as longs on the client side.
    const size_t ItemSize = ActualFormat == 32 ? sizeof(long) : static_cast<size_t>(ActualFormat / 8);
    Bytes.append(reinterpret_cast<const char*>(Data), Count * ItemSize);
    XFree(Data);
    if (After == 0) break;
    Offset += static_cast<long>(Count * static_cast<unsigned long>(ActualFormat) / 32);
  }
  XDeleteProperty(Dpy, Win, Property);
  return true;
}

}  // namespace

bool TX11Selections::Convert(Atom Selection, Atom Target, std::string& Bytes, Atom& Type) {
  XDeleteProperty(X.Dpy, X.SelectionXid, X.A.Transfer);
  XConvertSelection(X.Dpy, Selection, Target, X.A.Transfer, X.SelectionXid,
                    X.LastTime != CurrentTime ? X.LastTime : CurrentTime);
  XEvent E;
  if (!WaitFor(SelectionNotify, Selection, E) || E.xselection.property == None) return false;
  int Format = 0;
  // Notifications queued before the answer (the owner writing the property)
  // are no pieces of a transfer.
  XEvent Stale;
  while (XCheckTypedWindowEvent(X.Dpy, X.SelectionXid, PropertyNotify, &Stale)) {
  }
  if (!ReadProperty(X.Dpy, X.SelectionXid, X.A.Transfer, Bytes, Type, Format)) return false;
  if (Type != X.A.Incr) return true;
  // In pieces: each new value is read and deleted, an empty one ends it.
  std::string All;
  for (;;) {
    XEvent P;
    do {
      if (!WaitFor(PropertyNotify, X.A.Transfer, P)) return false;
    } while (P.xproperty.state != PropertyNewValue);
    std::string Piece;
    if (!ReadProperty(X.Dpy, X.SelectionXid, X.A.Transfer, Piece, Type, Format)) return false;
    if (Piece.empty()) break;
    if (All.size() + Piece.size() > MaxIncoming) return false;
    All += Piece;
  }
  Bytes.swap(All);
  return true;
}

std::vector<Cardinal> TX11Selections::ForeignFormats(Atom Selection) {
  std::string Bytes;
  Atom Type = None;
  std::vector<Cardinal> Out;
  if (!Convert(Selection, X.A.Targets, Bytes, Type) || Type != X.A.Atom_) {
    // A program that cannot list its targets may still give text.
    Out.push_back(CF_TEXT);
    return Out;
  }
  const size_t N = Bytes.size() / sizeof(long);
  std::vector<Atom> Targets(N);
  for (size_t I = 0; I < N; ++I) Targets[I] = static_cast<Atom>(reinterpret_cast<const long*>(Bytes.data())[I]);
  if (Contains(Targets, X.A.Utf8String) || Contains(Targets, XA_STRING) || Contains(Targets, X.A.TextPlainUtf8) ||
      Contains(Targets, X.A.Text))
    Out.push_back(CF_TEXT);
  if (Selection != X.A.Clipboard) return Out;
  for (Atom T : Targets) {
    char* Name = XGetAtomName(X.Dpy, T);
    if (!Name) continue;
    // Only formats this program knows by name (registered) are listed.
    const Cardinal F = FindClipboardFormat(Name);
    XFree(Name);
    if (F != 0 && std::find(Out.begin(), Out.end(), F) == Out.end()) Out.push_back(F);
  }
  return Out;
}

bool TX11Selections::ForeignData(Atom Selection, Cardinal Format, std::string& Bytes) {
  Atom Type = None;
  if (Format == CF_TEXT) {
    for (Atom Target : {X.A.Utf8String, X.A.TextPlainUtf8, XA_STRING, X.A.Text}) {
      std::string Raw;
      if (!Convert(Selection, Target, Raw, Type)) continue;
      if (Type == X.A.Utf8String || Type == X.A.TextPlainUtf8)
        Bytes = FromSystemBreaks(Utf8ToCp1252(Raw));
      else if (Type == XA_STRING)
        Bytes = FromSystemBreaks(Latin1ToCp1252(Raw));
      else
        continue;  // COMPOUND_TEXT and other encodings are not read
      // Text ends at a zero byte, as CF_TEXT does.
      Bytes.erase(std::find(Bytes.begin(), Bytes.end(), '\0'), Bytes.end());
      return true;
    }
    return false;
  }
  const std::string Name = GetClipboardFormatName(Format);
  if (Name.empty() || Selection != X.A.Clipboard) return false;
  return Convert(Selection, XInternAtom(X.Dpy, Name.c_str(), False), Bytes, Type);
}
