/*
 * Exercises the framework end to end with GoogleTest: the description text reader and its errors,
 * the order in which reading a form sets values, resolves references, calls Loaded and runs the
 * create handler, controls as real child windows, window-procedure and message hooks, creation
 * parameters, lifetimes, painting, popups and hints. Most tests read a body through TTestForm,
 * whose constructor registers the handler names the descriptions use, while the FormReading
 * fixture registers TProbe, which logs each step into g_log. The OnScreen tests show the form and
 * drive it with real input from TestInput.h, so they need an interactive desktop that can give the
 * form the foreground.
 */
#include <gtest/gtest.h>

#include <windowsx.h>

#include <cstring>
#include <memory>

#include "Application.h"
#include "Form.h"
#include "PopupWindow.h"
#include "Properties.h"
#include "FormText.h"
#include "StdCtrls.h"
#include "TestInput.h"

namespace base {
// GoogleTest finds this by argument-dependent lookup, so it must sit in Rect's own namespace; a
// failing Rect comparison then prints as {left, top, right, bottom} instead of raw bytes.
void PrintTo(const Rect& r, std::ostream* os) { *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}"; }
}  // namespace base

namespace fw {
namespace {

using Kind = PropValue::Kind;

// ---- the description text

TEST(FormText, ReadsEveryValueForm) {
  // One object that uses every value form: a quoted string with a doubled quote joined by '+' and
  // followed by a comment, a negative number, a dotted name with Chinese text, an identifier, a
  // set, an empty set, a parenthesised string list, hex bytes broken across lines, a resource name
  // and a nested object.
  const char* text =
      "object F: TForm\n"
      "  Caption = 'it''s ' + 'joined'  // comment\n"
      "  Left = -12\n"
      "  Font.Name = '宋体'\n"
      "  Color = clBtnFace\n"
      "  Icons = [biSystemMenu, biMinimize]\n"
      "  Empty = []\n"
      "  Items.Strings = (\n    'a'\n    'b')\n"
      "  Data = {0A ff\n 10}\n"
      "  Skin = resource SKINPACKAGE\n"
      "  object B: TButton\n    Top = 3\n  end\n"
      "end\n";
  FormObject root;
  std::string err;
  ASSERT_TRUE(ParseFormText(text, &root, &err)) << err;
  EXPECT_EQ(root.name, "F");
  EXPECT_EQ(root.class_name, "TForm");
  // Nine, not ten: the nested object B becomes a child, not a property, so p[0] is Caption and
  // p[8] is Skin.
  ASSERT_EQ(root.properties.size(), 9u);
  const auto& p = root.properties;
  // The doubled quote reads as one quote and '+' joins the two strings, so 'it''s ' + 'joined'
  // gives it's joined.
  EXPECT_EQ(p[0].value.text, "it's joined");
  EXPECT_EQ(p[1].value.number, -12);
  EXPECT_EQ(p[2].name, "Font.Name");
  EXPECT_EQ(p[2].value.text, "宋体");
  EXPECT_EQ(p[3].value.kind, Kind::kIdent);
  EXPECT_EQ(p[4].value.items, (std::vector<std::string>{"biSystemMenu", "biMinimize"}));
  EXPECT_TRUE(p[5].value.items.empty());
  ASSERT_EQ(p[6].value.list.size(), 2u);
  EXPECT_EQ(p[6].value.list[1].text, "b");
  // Hex digits may be upper or lower case and may break across lines: 0A, ff and 10 give the three
  // bytes 0x0A, 0xFF and 0x10.
  EXPECT_EQ(p[7].value.bytes, (std::vector<uint8_t>{0x0A, 0xFF, 0x10}));
  EXPECT_EQ(p[8].value.kind, Kind::kResource);
  EXPECT_EQ(p[8].value.text, "SKINPACKAGE");
  ASSERT_EQ(root.children.size(), 1u);
  EXPECT_EQ(root.children[0].class_name, "TButton");
  EXPECT_EQ(root.children[0].properties[0].value.line, 15);
}

TEST(FormText, SyntaxErrorsNameTheirLine) {
  const struct {
    const char* text;
    const char* want;
  } cases[] = {
      {"object F: TForm\n  Caption = 'open\nend\n", "line 2: string not closed"},
      {"object F: TForm\n  Data = {0A F}\nend\n", "line 2: odd number of hex digits"},
      {"object F: TForm\n  Data = {0G}\nend\n", "line 2: bad hex digit 'G'"},
      {"object F: TForm\n  Left = 12px\nend\n", "line 2: malformed number"},
      {"object F: TForm\n  Left = 99999999999\nend\n", "line 2: number out of range"},
      {"object F: TForm\n  Left 12\nend\n", "line 2: '=' expected"},
      {"object F: TForm\n  object B: TButton\n", "line 3: 'end' of B missing"},
      {"object F: TForm\nend\nobject G: TForm\nend\n", "line 3: text after the root object's end"},
      {"thing F: TForm\nend\n", "line 1: 'object' expected"},
      {"", "line 1: 'object' expected"},
  };
  for (const auto& c : cases) {
    FormObject root;
    std::string err;
    EXPECT_FALSE(ParseFormText(c.text, &root, &err)) << c.text;
    EXPECT_EQ(err.substr(0, std::string(c.want).size()), c.want) << c.text;
  }
  // Nesting deep enough to run a recursive reader out of stack is refused.
  std::string objects;
  // A hundred thousand object headers, each opening a new level and none of them closed.
  for (int i = 0; i < 100000; ++i) objects += "object A: T\n";
  // Two inputs that each nest far deeper than any real form: a value of a million open
  // parentheses, and the unclosed objects above. Both must come back as a refusal that mentions
  // nesting, rather than a crash.
  for (const std::string& deep : {"object F: TForm\n  Items = " + std::string(1000000, '(') + "\nend\n", objects}) {
    FormObject root;
    std::string err;
    EXPECT_FALSE(ParseFormText(deep, &root, &err));
    EXPECT_NE(err.find("nested too deeply"), std::string::npos) << err;
  }
}

// ---- reading a form

// Records what the reader did, in order, to show when values, references and Loaded arrive.
std::vector<std::string> g_log;

// A component whose properties use the three deferred helpers of ReadContext: Partner goes through
// ctx.Reference, Data through ctx.Binary and OnFire through ctx.Event. Any other name falls back
// to Component::SetProperty, which the error tests show rejects names it does not know.
class TProbe : public Component {
 public:
  // Logs the class name, not the instance name, so in g_log the creation of A and B shows only by
  // position.
  explicit TProbe(Component* owner) : Component(owner) { g_log.push_back("create " + std::string(ClassName())); }
  const char* ClassName() const override { return "TProbe"; }
  bool SetProperty(std::string_view name, const PropValue& v, ReadContext& ctx) override {
    if (name == "Partner") {
      // The callback receives the resolved component; logging its name lets the test see that
      // references resolve after every Data value has been read.
      ctx.Reference(v, [this](Component* c) {
        partner = c;
        g_log.push_back(Name() + ".Partner=" + c->Name());
      });
    } else if (name == "Data") {
      // Takes either inline hex bytes or a resource name; a string value makes the read fail with
      // 'binary data expected'.
      data = ctx.Binary(v);
      g_log.push_back(Name() + ".Data");
    } else if (name == "OnFire") {
      // The handler name is looked up among the methods the form registered (here Fired), and the
      // resulting NotifyEvent is handed to the callback.
      ctx.Event(v, [this](NotifyEvent e) { OnFire = std::move(e); });
    } else {
      return Component::SetProperty(name, v, ctx);
    }
    return true;
  }
  // Calls the base class first, then logs, so each 'loaded' entry marks a point after all
  // references have been resolved.
  void Loaded() override {
    Component::Loaded();
    g_log.push_back(Name() + " loaded");
  }
  void Notification(Component* c, Operation op) override {
    // Drops partner when that component is removed, so deleting B at run time leaves A holding
    // null instead of a freed pointer; the removal of any other component is ignored.
    if (op == Operation::kRemove && c == partner) partner = nullptr;
  }
  // Logs on destruction, which lets a test see the order in which the owner frees its components.
  ~TProbe() override { g_log.push_back("free " + Name()); }
  Component* partner = nullptr;
  std::vector<uint8_t> data;
  NotifyEvent OnFire;
};

// A form that exposes ReadDescriptionText and RecreateHandle to the tests and registers the two
// handler names the descriptions use.
class TTestForm : public Form {
 public:
  explicit TTestForm(Component* owner = nullptr) : Form(owner) {
    // FormCreate only logs, which puts the form's OnCreate in g_log next to the reader's own
    // steps.
    RegisterMethod("FormCreate", [](Component*) { g_log.push_back("FormCreate"); });
    RegisterMethod("Fired", [this](Component*) { ++fired; });
  }
  const char* ClassName() const override { return "TTestForm"; }
  using Form::ReadDescriptionText;
  using Form::RecreateHandle;
  // Counts calls of the Fired handler, bound to a probe's OnFire by the description.
  int fired = 0;
};

class FormReading : public ::testing::Test {
 protected:
  // Clears the log and registers TProbe before each test, so descriptions may name TProbe and no
  // entries leak from one test to the next.
  void SetUp() override {
    g_log.clear();
    RegisterComponentClass<TProbe>("TProbe");
  }
  std::unique_ptr<TTestForm> Read(const std::string& body) {
    auto form = std::make_unique<TTestForm>();
    // Every body is wrapped in a Form1 root whose OnCreate is FormCreate, so each successful read
    // ends with FormCreate in the log.
    form->ReadDescriptionText("object Form1: TTestForm\n  OnCreate = FormCreate\n" + body + "end\n");
    return form;
  }
  // Gives the FormError text of a failed read, or "no error". If the read throws, the half-built
  // form is freed while the exception unwinds out of Read.
  std::string ReadError(const std::string& body) {
    try {
      Read(body);
    } catch (const FormError& e) {
      return e.what();
    }
    return "no error";
  }
};

// Each object is created and its plain values such as Data are set while the text is read.
// References resolve only after the whole text, in the order written, so A may name B, which comes
// later. Loaded then runs for each component in creation order, and OnCreate runs last.
TEST_F(FormReading, ValuesAsReadThenReferencesThenLoadedThenCreate) {
  auto form = Read(
      "  object A: TProbe\n    Partner = B\n    Data = {01 02}\n  end\n"
      "  object B: TProbe\n    Partner = Form1\n    Data = resource TEST_BLOB\n    OnFire = Fired\n  end\n");
  EXPECT_EQ(g_log, (std::vector<std::string>{"create TProbe", "A.Data", "create TProbe", "B.Data", "A.Partner=B",
                                             "B.Partner=Form1", "A loaded", "B loaded", "FormCreate"}));
  auto* a = dynamic_cast<TProbe*>(form->FindComponent("A"));
  auto* b = dynamic_cast<TProbe*>(form->FindComponent("B"));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->partner, b);
  // B's Data came from the program's TEST_BLOB resource, so the test binary must link a resource
  // holding exactly these bytes.
  EXPECT_EQ(b->data, (std::vector<uint8_t>{'V', 'O', 'S', 'T'}));
  // Calling the bound event runs the form's Fired method, which counts.
  b->OnFire(b);
  EXPECT_EQ(form->fired, 1);
}

TEST_F(FormReading, FaultsAreClearErrors) {
  const struct {
    std::string body;
    std::string want;
  } cases[] = {
      {"  object S: TSkinData\n  end\n", "line 3: unknown class TSkinData"},
      {"  object A: TProbe\n    Colour = 3\n  end\n", "line 4: TProbe has no property Colour"},
      {"  object A: TProbe\n    Partner = Nobody\n  end\n", "line 4: no component named Nobody"},
      {"  object A: TProbe\n    OnFire = Missing\n  end\n", "line 4: TTestForm has no handler Missing"},
      {"  object A: TProbe\n    Data = resource NO_SUCH\n  end\n", "line 4: the program holds no resource NO_SUCH"},
      {"  object A: TProbe\n    Data = 'text'\n  end\n", "line 4: binary data expected, not a string"},
      {"  object A: TProbe\n  end\n  object A: TProbe\n  end\n", "line 5: a second component named A"},
      {"  object A: TProbe\n    object B: TProbe\n    end\n  end\n", "line 3: A cannot hold controls"},
      {"  Left = 'x'\n", "line 3: a number expected, not a string"},
      {"  Visible = Yes\n", "line 3: True or False expected"},
      {"  BorderStyle = bsRound\n", "line 3: 'bsRound' is not one of bsNone, bsSingle, bsSizeable, bsDialog"},
      {"  Color = clMauve\n", "line 3: unknown colour 'clMauve'"},
  };
  for (const auto& c : cases) {
    const std::string err = ReadError(c.body);
    EXPECT_EQ(err.substr(0, c.want.size()), c.want) << c.body << "\n  got: " << err;
  }
  auto form = std::make_unique<TTestForm>();
  // The root's class must be the class of the form being read, so reading a TOtherForm description
  // into a TTestForm is refused.
  EXPECT_THROW(form->ReadDescriptionText("object Form1: TOtherForm\nend\n"), FormError);
}

// After B is deleted at run time, A's partner must be null and FindComponent must no longer find
// B. Freeing the form then frees the remaining components in reverse order of creation, C before
// A.
TEST_F(FormReading, OwnerFreesLastCreatedFirstAndDropsReferences) {
  auto form = Read("  object A: TProbe\n    Partner = B\n  end\n  object B: TProbe\n  end\n"
                   "  object C: TProbe\n  end\n");
  auto* a = dynamic_cast<TProbe*>(form->FindComponent("A"));
  delete form->FindComponent("B");  // removed at run time: A's reference goes with it
  EXPECT_EQ(a->partner, nullptr);
  EXPECT_EQ(form->FindComponent("B"), nullptr);
  // Cleared here so the check below sees only what the form's destruction logs.
  g_log.clear();
  form.reset();
  EXPECT_EQ(g_log, (std::vector<std::string>{"free C", "free A"}));
}

// ---- controls as windows

TEST_F(FormReading, ControlsAreChildWindowsWithTheirValues) {
  auto form = Read(
      "  ClientWidth = 200\n  ClientHeight = 100\n  BorderStyle = bsSingle\n"
      "  object E: TEdit\n    Left = 10\n    Top = 20\n    Width = 50\n    Height = 16\n"
      "    Enabled = False\n    Visible = False\n    Text = '中文'\n    Font.Height = -12\n  end\n"
      "  object B: TButton\n    Left = 5\n    Top = 5\n    Width = 60\n    Height = 30\n  end\n");
  RECT rc{};
  GetClientRect(form->Handle(), &rc);
  // The window's client area has exactly the ClientWidth and ClientHeight that were read, 200 by
  // 100.
  EXPECT_EQ(rc.right, 200);
  EXPECT_EQ(rc.bottom, 100);
  auto* e = dynamic_cast<Edit*>(form->FindComponent("E"));
  auto* b = dynamic_cast<Button*>(form->FindComponent("B"));
  ASSERT_TRUE(e && b);
  EXPECT_EQ(GetParent(e->Handle()), form->Handle());
  RECT er{};
  GetWindowRect(e->Handle(), &er);
  // Turns the screen rectangle into form client coordinates so it compares with Left, Top and Left
  // + Width: 10 + 50 = 60.
  MapWindowPoints(nullptr, form->Handle(), reinterpret_cast<POINT*>(&er), 2);
  EXPECT_EQ(er.left, 10);
  EXPECT_EQ(er.top, 20);
  EXPECT_EQ(er.right, 60);
  EXPECT_FALSE(IsWindowEnabled(e->Handle()));
  EXPECT_FALSE(IsWindowVisible(e->Handle()));
  EXPECT_EQ(e->Text(), "\xD6\xD0\xCE\xC4");  // GBK inside
  LOGFONTW lf{};
  // Reads back the font the edit window actually holds; its height is the described Font.Height.
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(e->Handle(), WM_GETFONT, 0, 0)), sizeof lf, &lf);
  EXPECT_EQ(lf.lfHeight, -12);
  // Later controls lie above earlier ones.
  EXPECT_EQ(GetWindow(form->Handle(), GW_CHILD), b->Handle());
  // The handle is gone with the control; the form stays whole.
  HWND eh = e->Handle();
  // Deleting a control destroys its window, and its sibling's window stays.
  delete e;
  EXPECT_FALSE(IsWindow(eh));
  EXPECT_TRUE(IsWindow(b->Handle()));
}

// A frame of its own, as the skinned frame makes one: 4 pixels left, right and bottom, a 26-pixel
// band on top, and no system caption.
std::unique_ptr<WindowProcHook> OwnFrame(Form& form) {
  // Handles WM_NCCALCSIZE itself and passes every other message on. The max calls keep the client
  // rectangle from turning inside out on a small window: a 6-pixel-wide window gets a zero-width
  // client, not a negative one.
  return std::make_unique<WindowProcHook>(form, [](Message& m, WindowProcHook& h) {
    if (m.msg != WM_NCCALCSIZE) return h.CallSaved(m);
    RECT& r = *reinterpret_cast<RECT*>(m.lp);  // the window rectangle becomes the client's
    r = {r.left + 4, r.top + 26, std::max(r.left + 4, r.right - 4), std::max(r.top + 26, r.bottom - 4)};
    // Result 0 keeps the client area anchored at the top-left of the new rectangle.
    m.result = 0;
  });
}

TEST_F(FormReading, AFrameComponentOwnsTheNonClientArea) {
  auto form = Read("  BorderStyle = bsSingle\n  ClientWidth = 100\n  ClientHeight = 50\n");
  auto frame = OwnFrame(*form);
  // Takes the system caption off and makes the system compute the frame again, this time through
  // the hook.
  SetWindowLongPtrW(form->Handle(), GWL_STYLE, GetWindowLongPtrW(form->Handle(), GWL_STYLE) & ~WS_CAPTION);
  SetWindowPos(form->Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  auto client = [&] {
    RECT rc{};
    GetClientRect(form->Handle(), &rc);
    return Rect{0, 0, rc.right, rc.bottom};
  };
  // A client size on the form becomes a window size through the hook's frame: 641 + 4 + 4 = 649
  // wide and 339 + 26 + 4 = 369 high.
  form->SetClientSize(641, 339);
  EXPECT_EQ(client(), (Rect{0, 0, 641, 339}));
  EXPECT_EQ(form->Width(), 649);
  EXPECT_EQ(form->Height(), 369);

  // The frame owns the caption: the form's own style changes leave it off, a new window too.
  auto style = [&] { return static_cast<DWORD>(GetWindowLongPtrW(form->Handle(), GWL_STYLE)); };
  // Marks WS_CAPTION as belonging to the frame. The form's later style changes then leave that bit
  // out but keep the others: sizeable still gives WS_THICKFRAME, and the border icons still give
  // WS_MINIMIZEBOX.
  form->SetFrameStyle(WS_CAPTION, 0);
  form->SetBorderIcons(biSystemMenu | biMinimize);
  form->SetBorderStyle(BorderStyle::kSizeable);
  EXPECT_EQ(style() & WS_CAPTION, 0u);
  EXPECT_TRUE(style() & WS_THICKFRAME);
  EXPECT_TRUE(style() & WS_MINIMIZEBOX);
  form->SetBorderStyle(BorderStyle::kSingle);
  // A new window must keep both the rule that leaves the caption off and the client size.
  form->RecreateHandle();
  EXPECT_EQ(style() & WS_CAPTION, 0u);
  EXPECT_EQ(client(), (Rect{0, 0, 641, 339}));
  form->SetFrameStyle(0, 0);  // the frame goes: the system caption is back
  EXPECT_EQ(style() & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
}

// TabOrder, not creation order, decides the walk: A is 0, the hidden H is 1, C is 2 and the
// disabled D is 3. Forward from A skips H and reaches C. From C it skips D and wraps to A.
// Backward from A wraps to the end, skips D and reaches C. With no current control, the walk
// starts at A.
TEST_F(FormReading, TabOrderSkipsWhatCannotTakeFocusAndWraps) {
  auto form = Read(
      "  object C: TEdit\n    TabOrder = 2\n  end\n"
      "  object A: TEdit\n    TabOrder = 0\n  end\n"
      "  object H: TEdit\n    TabOrder = 1\n    Visible = False\n  end\n"
      "  object D: TEdit\n    TabOrder = 3\n    Enabled = False\n  end\n");
  auto* a = dynamic_cast<Control*>(form->FindComponent("A"));
  auto* c = dynamic_cast<Control*>(form->FindComponent("C"));
  EXPECT_EQ(form->FindNextControl(a, true), c);
  EXPECT_EQ(form->FindNextControl(c, true), a);
  EXPECT_EQ(form->FindNextControl(a, false), c);
  EXPECT_EQ(form->FindNextControl(nullptr, true), a);
}

// Gives a Button's Glyph property the good BMP and damaged copies of it. Rejection is read from
// ctx.error(), so an empty error means the bytes were accepted.
TEST(Glyph, MalformedPicturesAreRejected) {
  // A 1x1 24-bit BMP, then damaged copies of it.
  std::vector<uint8_t> good = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0,
                               0,   0,   1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               0,   0,   0, 0, 0, 0, 0, 0, 255, 0};
  // Copies the good file and sets one byte at the given index to the given value.
  auto with = [&](size_t at, uint8_t v) { auto b = good; b[at] = v; return b; };
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    bool ok;
  } cases[] = {
      {"whole", good, true},
      {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 3), false},
      {"pixels past the end", with(10, 200), false},
      {"not a BMP", with(0, 'X'), false},
      {"RLE", with(30, 1), false},
      {"4-bit", with(28, 4), false},
      {"huge", with(19, 0x40), false},
  };
  TTestForm form;
  for (const auto& c : cases) {
    // A fresh ReadContext and Button for each case, so no error and no glyph carries into the next
    // case.
    ReadContext ctx;
    Button b(&form);
    PropValue v;
    v.kind = Kind::kBinary;
    v.bytes = c.bytes;
    b.SetProperty("Glyph", v, ctx);
    EXPECT_EQ(ctx.error().empty(), c.ok) << c.what;
  }
}

// ---- window procedure hooks

TEST(ExceptionText, MessagesAreReadAsGbk) {
  // A skin error quotes a description value, Chinese text in GBK bytes.
  EXPECT_EQ(ExceptionText(std::runtime_error("[VERSION] skinname=\xD6\xD0\xCE\xC4: bad")),
            L"[VERSION] skinname=\x4E2D\x6587: bad");
}

// The later hook, inner, sees messages first; it consumes WM_USER+1 with result 42, so outer never
// sees it. Removing outer, the earlier hook, while inner stays must keep the chain joined. Once
// inner is gone too, WM_USER+1 reaches the form's own procedure, which answers 0.
TEST(WindowProcHook, HooksConsumePassOnAndLeaveInAnyOrder) {
  TTestForm form;
  std::vector<std::string> seen;
  auto outer = std::make_unique<WindowProcHook>(form, [&](Message& m, WindowProcHook& h) {
    if (m.msg == WM_USER + 1) seen.push_back("outer");
    h.CallSaved(m);
  });
  auto inner = std::make_unique<WindowProcHook>(form, [&](Message& m, WindowProcHook& h) {
    if (m.msg == WM_USER + 1) {
      seen.push_back("inner");
      m.result = 42;
      return;  // consumed
    }
    h.CallSaved(m);
  });
  EXPECT_EQ(SendMessageW(form.Handle(), WM_USER + 1, 0, 0), 42);
  EXPECT_EQ(seen, (std::vector<std::string>{"inner"}));
  // The earlier hook goes first; the later one keeps working and passes on past it.
  outer.reset();
  // Passes through inner and then past the removed outer, which tests that the chain was rejoined.
  SendMessageW(form.Handle(), WM_USER + 2, 0, 0);
  seen.clear();
  inner.reset();
  EXPECT_EQ(SendMessageW(form.Handle(), WM_USER + 1, 0, 0), 0);
  EXPECT_TRUE(seen.empty());
  // Without hooks the form still answers as a window.
  SetWindowTextW(form.Handle(), L"title");
  EXPECT_EQ(form.Text(), "title");
}

// ---- making windows

// A form class that asks for its own window: its creation parameters and its window procedure
// apply from the first message on.
class TToolForm : public TTestForm {
 public:
  using TTestForm::TTestForm;
  std::vector<UINT> early;  // creation messages this class's procedure saw
 protected:
  // Builds on the base class's parameters and adds only the extra style, so the form's usual
  // parameters stay.
  void FillCreateParams(CreateParams& params) override {
    TTestForm::FillCreateParams(params);
    params.ex_style |= WS_EX_TOOLWINDOW;
  }
  // Records creation messages, then passes every message to the base class. Seeing WM_NCCREATE
  // shows that this class's procedure is in place from the window's first message.
  void WndProc(Message& m) override {
    if (m.msg == WM_NCCREATE || m.msg == WM_CREATE) early.push_back(m.msg);
    TTestForm::WndProc(m);
  }
};

// A hint window with its own window class name and class styles, on top of a layered extended
// style.
class TToolHint : public HintWindow {
 public:
  using HintWindow::HintWindow;
 protected:
  void FillCreateParams(CreateParams& params) override {
    HintWindow::FillCreateParams(params);
    params.ex_style |= WS_EX_LAYERED;
    params.class_name = L"VostrelTestHint";  // a class of its own, registered on first use
    // Class styles apply to a class only when it is registered, so the test below reads them back
    // from the class.
    params.class_style = CS_SAVEBITS | CS_DROPSHADOW;
  }
};

// The extra styles reach the real windows, class styles included, and the hint's handle maps back
// to its framework object.
TEST(MakingWindows, ADerivedClassMakesItsOwnWindow) {
  TToolForm form;
  EXPECT_TRUE(GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_EQ(form.early, (std::vector<UINT>{WM_NCCREATE, WM_CREATE}));
  TToolHint hint(nullptr);
  EXPECT_TRUE(GetWindowLongPtrW(hint.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
  EXPECT_EQ(GetClassLongPtrW(hint.Handle(), GCL_STYLE), static_cast<ULONG_PTR>(CS_SAVEBITS | CS_DROPSHADOW));
  EXPECT_EQ(Control::FromHandle(hint.Handle()), &hint);  // the framework's procedure runs it
}

// ---- lifetime

// Room for a control that a test frees in place and then scribbles over, so that any later use of
// it reads garbage instead of memory that happens to look right.
template <class T>
struct Scratch {
  // Raw storage aligned for T, so a T can be built in place and destroyed without the memory being
  // freed.
  alignas(T) unsigned char bytes[sizeof(T)];
  template <class... Args>
  T* Make(Args&&... args) { return new (bytes) T(std::forward<Args>(args)...); }
  // Runs the destructor, then fills every byte with 0xA5, so a later read of the object's fields
  // finds that pattern instead of its old values.
  void Free(T* t) {
    t->~T();
    std::memset(bytes, 0xA5, sizeof bytes);
  }
};

// The button is destroyed while a hook on it lives. Destroying the button must detach the hook,
// which then reports no control, and calling through the hook or destroying it afterwards must not
// touch the overwritten bytes.
TEST(Lifetime, AHookOutlivingItsControlLeavesItAlone) {
  TTestForm form;
  Scratch<Button> room;
  Button* b = room.Make(&form);
  // Gives the button a parent, so that it has a window for the hook to sit on.
  b->SetParent(&form);
  auto hook = std::make_unique<WindowProcHook>(*b, [](Message& m, WindowProcHook& h) { h.CallSaved(m); });
  room.Free(b);
  EXPECT_EQ(hook->control(), nullptr);
  Message m{WM_USER, 0, 0, 0};
  hook->CallSaved(m);  // nothing left to pass on to
  hook.reset();
}

// The click handler destroys the label in the middle of its own click and overwrites its bytes.
// The test passes only if the whole address still reaches the opener after that.
TEST(Lifetime, ALinkLabelFreedByItsClickHandlerStillOpensItsAddress) {
  TTestForm form;
  std::vector<std::string> opened;
  // Records addresses instead of opening them in the shell; the opener is reset to null, the shell
  // again, before the check.
  SetAddressOpener([&](const std::string& url) { opened.push_back(url); });
  Scratch<LinkLabel> room;
  LinkLabel* link = room.Make(&form);
  link->SetParent(&form);
  // An address long enough for std::string to keep on the heap, so the label's destruction frees
  // that text too.
  link->SetURL("https://example.test/a-long-enough-address-to-live-on-the-heap");
  link->OnClick = [&](Component*) { room.Free(link); };
  // Sends the click notification straight to the label in its CN_BASE form, with no real input.
  link->Perform(CN_BASE + WM_COMMAND, MAKEWPARAM(0, STN_CLICKED), 0);
  SetAddressOpener(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.test/a-long-enough-address-to-live-on-the-heap"});
}

// ---- mouse and hints, driven by real input

class OnScreen : public FormReading {
 protected:
  // Reads the body at a fixed place and client size, shows the form and brings it to the
  // foreground so that real input reaches it. The pointer is then parked at screen point 5,5,
  // outside the form placed at 50,50, so the first move onto a control is a real enter.
  std::unique_ptr<TTestForm> ShowForm(const std::string& body) {
    auto form = Read("  Left = 50\n  Top = 50\n  ClientWidth = 300\n  ClientHeight = 120\n" + body);
    form->Show();
    SetForegroundWindow(form->Handle());
    test::MoveMouse({5, 5});  // start away from the form
    test::Pump(50);
    return form;
  }
};

TEST_F(OnScreen, MouseEnterAndLeaveReachTheControl) {
  auto form = ShowForm(
      "  object B: TButton\n    Left = 10\n    Top = 10\n    Width = 80\n    Height = 30\n  end\n"
      "  object C: TButton\n    Left = 150\n    Top = 10\n    Width = 80\n    Height = 30\n  end\n");
  auto* b = dynamic_cast<Button*>(form->FindComponent("B"));
  auto* c = dynamic_cast<Button*>(form->FindComponent("C"));
  std::vector<std::string> events;
  b->OnMouseEnter = [&](Component*) { events.push_back("enter B"); };
  b->OnMouseLeave = [&](Component*) { events.push_back("leave B"); };
  c->OnMouseEnter = [&](Component*) { events.push_back("enter C"); };
  test::MoveMouse(test::CenterOnScreen(*b));
  test::MoveMouse({test::CenterOnScreen(*b).x + 5, test::CenterOnScreen(*b).y});  // no second enter
  test::MoveMouse(test::CenterOnScreen(*c));
  // Enter and leave notices can arrive after the moves, so the loop pumps until three events or
  // one second.
  test::PumpUntil([&] { return events.size() >= 3; }, 1000);
  // Moving from B to C gives B's leave before C's enter, and the small move inside B gives no
  // second enter.
  EXPECT_EQ(events, (std::vector<std::string>{"enter B", "leave B", "enter C"}));
}

TEST_F(OnScreen, BoundsFollowTheWindowWhateverMovesIt) {
  auto form = ShowForm("  object B: TButton\n    Left = 10\n    Top = 10\n    Width = 80\n    Height = 30\n  end\n");
  auto* b = dynamic_cast<Control*>(form->FindComponent("B"));
  auto bounds = [](const Control& c) { return c.BoundsRect(); };
  // Width and height 340 and 200 make right 70 + 340 = 410 and bottom 60 + 200 = 260.
  MoveWindow(form->Handle(), 70, 60, 340, 200, TRUE);
  EXPECT_EQ(bounds(*form), (Rect{70, 60, 410, 260}));
  // SetWindowPos also takes width and height: right 20 + 90 = 110, bottom 25 + 35 = 60.
  SetWindowPos(b->Handle(), nullptr, 20, 25, 90, 35, SWP_NOZORDER);
  EXPECT_EQ(bounds(*b), (Rect{20, 25, 110, 60}));

  // The user drags the form by a caption of its own (as a skinned frame makes one): the top band
  // of the client area answers HTCAPTION, and the system's move loop moves the window.
  WindowProcHook caption(*form, [&](Message& m, WindowProcHook& h) {
    // The default hit test runs first, and only a client answer in the top 20 pixels is turned
    // into a caption.
    h.CallSaved(m);
    if (m.msg != WM_NCHITTEST) return;
    POINT p{GET_X_LPARAM(m.lp), GET_Y_LPARAM(m.lp)};
    ScreenToClient(form->Handle(), &p);
    if (m.result == HTCLIENT && p.y < 20) m.result = HTCAPTION;
  });
  // Grab point 60,8 in client coordinates lies in that band. The drag goes 30 right and 20 down,
  // so the form's left moves from 70 to 100.
  POINT grab{60, 8};
  ClientToScreen(form->Handle(), &grab);
  test::Drag(grab, {grab.x + 30, grab.y + 20});
  // The move loop ends inside the message loop, so the test pumps until the new left shows.
  test::PumpUntil([&] { return form->Left() == 100; }, 1000);
  RECT now{};
  GetWindowRect(form->Handle(), &now);
  EXPECT_EQ(now.left, 100);  // the drag happened
  EXPECT_EQ(bounds(*form), (Rect{now.left, now.top, now.right, now.bottom}));

  // Minimised, a form keeps the place it returns to; restored, it is there again.
  ShowWindow(form->Handle(), SW_MINIMIZE);
  test::Pump(50);
  // Read while minimised: the bounds must still be the place the form returns to, not the
  // minimised window's.
  EXPECT_EQ(bounds(*form), (Rect{now.left, now.top, now.right, now.bottom}));
  ShowWindow(form->Handle(), SW_RESTORE);
  test::Pump(50);
  EXPECT_EQ(bounds(*form), (Rect{now.left, now.top, now.right, now.bottom}));
}

TEST_F(OnScreen, ARecreatedFormRunsOnShownWithWhatTheUserTyped) {
  // The main form: its window going for good ends the program, a new window of it does not.
  auto* form = App().CreateForm<TTestForm>();
  std::unique_ptr<TTestForm> owned(form);
  ASSERT_EQ(App().MainForm(), form);
  form->ReadDescriptionText(
      "object Form1: TTestForm\n  Left = 50\n  Top = 50\n  ClientWidth = 300\n  ClientHeight = 120\n"
      "  object E: TEdit\n    Left = 10\n    Top = 10\n    Width = 100\n    Height = 20\n  end\n"
      "  object M: TMemo\n    Left = 10\n    Top = 40\n    Width = 100\n    Height = 60\n  end\n"
      "  object B: TButton\n    Left = 60\n    Top = 30\n    Width = 80\n    Height = 30\n  end\n"
      "end\n");
  form->Show();
  SetForegroundWindow(form->Handle());
  auto* e = dynamic_cast<Edit*>(form->FindComponent("E"));
  auto* m = dynamic_cast<Memo*>(form->FindComponent("M"));
  auto* b = dynamic_cast<Button*>(form->FindComponent("B"));
  test::ClickOn(*m);
  test::Type(L"memo");
  test::ClickOn(*e);
  test::Type(L"typed");
  int hooked = 0;
  WindowProcHook hook(*form, [&](Message& msg, WindowProcHook& h) {
    if (msg.msg == WM_USER + 7) ++hooked;
    h.CallSaved(msg);
  });

  // The checks below show that destroying the main form's old window for a new one neither posts
  // WM_QUIT nor terminates the application. Visibility, the text typed into the edit and the memo,
  // the focus and the form's hook all carry over to the new window.
  const HWND old = form->Handle();
  form->RecreateHandle();
  test::Pump(50);
  EXPECT_NE(form->Handle(), old);
  EXPECT_FALSE(IsWindow(old));
  MSG quit;
  // PM_NOREMOVE checks for a queued WM_QUIT without taking it out of the queue.
  EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
  EXPECT_FALSE(App().Terminated());
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  EXPECT_EQ(e->Text(), "typed");
  EXPECT_EQ(m->Text(), "memo");
  EXPECT_EQ(GetFocus(), e->Handle());
  SendMessageW(form->Handle(), WM_USER + 7, 0, 0);
  EXPECT_EQ(hooked, 1);

  // A control made anew keeps its place among its siblings: the button still lies above the memo.
  m->SetScrollBars(ScrollStyle::kBoth);
  EXPECT_EQ(m->Text(), "memo");
  // B was created last, so it is the topmost child, and the memo still lies directly below it.
  EXPECT_EQ(GetWindow(b->Handle(), GW_HWNDNEXT), m->Handle());
  EXPECT_EQ(GetWindow(form->Handle(), GW_CHILD), b->Handle());
}

// A status bar holds a button, an edit and a scroll bar. Clicks and scroll notifications must
// reach those controls, and Tab must visit them in their own TabOrder at the status bar's place
// among the form's controls.
TEST_F(OnScreen, ControlsOnAContainerHearTheirNotificationsAndTabWalksIntoIt) {
  auto form = ShowForm(
      "  object E1: TEdit\n    Left = 5\n    Top = 5\n    Width = 60\n    Height = 20\n    TabOrder = 0\n  end\n"
      "  object P: TStatusBar\n    Left = 0\n    Top = 40\n    Width = 300\n    Height = 40\n    TabOrder = 1\n"
      "    object PB: TButton\n      Left = 5\n      Top = 5\n      Width = 60\n      Height = 25\n      TabOrder = 2\n    end\n"
      "    object PE: TEdit\n      Left = 70\n      Top = 5\n      Width = 60\n      Height = 20\n      TabOrder = 1\n    end\n"
      "    object PS: TScrollBar\n      Left = 140\n      Top = 5\n      Width = 100\n      Height = 17\n    end\n"
      "  end\n"
      "  object E2: TEdit\n    Left = 5\n    Top = 90\n    Width = 60\n    Height = 20\n    TabOrder = 2\n  end\n");
  auto find = [&](const char* name) { return dynamic_cast<Control*>(form->FindComponent(name)); };
  int clicks = 0, scrolls = 0;
  find("PB")->OnClick = [&](Component*) { ++clicks; };
  // Counts the horizontal scroll notification as it reaches the scroll bar itself, in its CN_BASE
  // form.
  WindowProcHook spy(*find("PS"), [&](Message& m, WindowProcHook& h) {
    if (m.msg == CN_BASE + WM_HSCROLL) ++scrolls;
    h.CallSaved(m);
  });
  test::ClickOn(*find("PB"));
  EXPECT_EQ(clicks, 1);
  RECT bar{};
  GetWindowRect(find("PS")->Handle(), &bar);
  // Four pixels in from the right end, halfway down. ClickAt queues the press and the release
  // together, so the arrow's tracking loop finds the release waiting.
  test::ClickAt({bar.right - 4, (bar.top + bar.bottom) / 2});  // the right arrow
  EXPECT_GE(scrolls, 1);

  // Tab order: the container's controls in their own order, at the container's place.
  find("E1")->SetFocus();
  std::vector<std::string> order;
  // Four Tabs from E1 give the status bar's edit PE (TabOrder 1) before its button PB (TabOrder
  // 2), then E2, then a wrap back to E1; the scroll bar PS never comes up in the cycle.
  for (int i = 0; i < 4; ++i) {
    test::SendKey(VK_TAB);
    // A focused window without a framework control is recorded as '?'.
    Control* focused = Control::FromHandle(GetFocus());
    order.push_back(focused ? focused->Name() : "?");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"PE", "PB", "E2", "E1"}));
}

// Message hooks see queued messages before they are dispatched, and returning true swallows one. X
// is stopped by inner. Y passes the two newer hooks and reaches outer, which logs it. The first Z
// is swallowed by the self-removing hook, which deletes itself during its own call, and the second
// Z then reaches outer. Only Y and the second Z become characters.
TEST_F(OnScreen, MessageHooksSeeMessagesFirstNestAndCanSwallowThem) {
  auto form = ShowForm(
      "  object E: TEdit\n    Left = 5\n    Top = 5\n    Width = 100\n    Height = 20\n  end\n"
      "  object B: TButton\n    Left = 150\n    Top = 5\n    Width = 80\n    Height = 30\n  end\n");
  auto* e = dynamic_cast<Edit*>(form->FindComponent("E"));
  auto* b = dynamic_cast<Button*>(form->FindComponent("B"));
  int clicks = 0;
  b->OnClick = [&](Component*) { ++clicks; };
  e->SetFocus();
  std::vector<std::string> seen;
  auto key_is = [](const MSG& m, WPARAM vk) { return m.message == WM_KEYDOWN && m.wParam == vk; };
  auto outer = std::make_unique<MessageHook>([&](MSG& m) {
    if (m.message == WM_KEYDOWN) seen.push_back("outer " + std::string(1, static_cast<char>(m.wParam)));
    return m.message == WM_LBUTTONDOWN;  // swallows presses
  });
  std::unique_ptr<MessageHook> self_removing;
  self_removing = std::make_unique<MessageHook>([&](MSG& m) {
    if (!key_is(m, 'Z')) return false;
    seen.push_back("once Z");
    self_removing.reset();  // goes from inside its own call
    return true;
  });
  auto inner = std::make_unique<MessageHook>([&](MSG& m) {
    if (!key_is(m, 'X')) return false;
    seen.push_back("inner X");
    return true;
  });
  for (WORD vk : {'X', 'Y', 'Z', 'Z'}) test::SendKey(vk);
  EXPECT_EQ(e->Text(), "yz");  // X and the first Z swallowed before they became characters
  EXPECT_EQ(seen, (std::vector<std::string>{"inner X", "outer Y", "once Z", "outer Z"}));
  test::ClickOn(*b);
  // outer swallows the button press, so no click reaches B.
  EXPECT_EQ(clicks, 0);

  outer.reset();  // the older one goes first; the newer one keeps working
  test::ClickOn(*b);
  EXPECT_EQ(clicks, 1);
  e->SetFocus();
  test::SendKey('X');
  // inner still swallows X after the older outer hook has gone.
  EXPECT_EQ(e->Text(), "yz");
  inner.reset();
  test::SendKey('X');
  // With every hook gone, X reaches the edit as a character.
  EXPECT_EQ(e->Text(), "yzx");
}

// The form's OnShortCut sees key-down messages before the focused edit, and setting handled stops
// a key. K is handled and never typed, while J is not, so the edit gets j. Alt+Space arrives as
// WM_SYSKEYDOWN, first for Alt and then for Space. Handling Space keeps the system menu from
// opening, so focus stays on the edit.
TEST_F(OnScreen, TheFormsShortCutHandlerHasKeysBeforeTheFocusedControl) {
  auto form = ShowForm("  object E: TEdit\n    Left = 5\n    Top = 5\n    Width = 100\n    Height = 20\n  end\n");
  auto* e = dynamic_cast<Edit*>(form->FindComponent("E"));
  std::vector<std::pair<UINT, WPARAM>> keys;
  form->OnShortCut = [&](KeyEvent& k) {
    keys.emplace_back(k.msg, k.key);
    k.handled = k.key == 'K' || k.key == VK_SPACE;
  };
  e->SetFocus();
  test::SendKey('K');
  test::SendKey('J');
  INPUT alt_space[4]{};
  for (INPUT& i : alt_space) i.type = INPUT_KEYBOARD;
  alt_space[0].ki.wVk = alt_space[3].ki.wVk = VK_MENU;
  alt_space[1].ki.wVk = alt_space[2].ki.wVk = VK_SPACE;
  // Space is released before Alt, the order of a real Alt+Space.
  alt_space[2].ki.dwFlags = alt_space[3].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(4, alt_space, sizeof(INPUT));
  test::Pump(100);
  EXPECT_EQ(e->Text(), "j");
  const std::vector<std::pair<UINT, WPARAM>> want = {
      {WM_KEYDOWN, 'K'}, {WM_KEYDOWN, 'J'}, {WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, VK_SPACE}};
  EXPECT_EQ(keys, want);
  EXPECT_EQ(GetFocus(), e->Handle());  // Alt+Space opened no system menu
}

// The first case puts the popup under the anchor, at its left: 120 + 80 = 200 and 100 + 150 = 250.
// At the bottom edge, 570 + 80 passes 600, so it flips above to 470..550. At the right edge, 700 +
// 150 passes 800, so it slides left to 650. With 250 pixels free on each side of a 300-high popup,
// it ends flush with the bottom: 600 - 300 = 300. Each popup stays inside the work area given with
// its case.
TEST(PlacePopup, StaysInTheWorkAreaOfItsMonitor) {
  const Rect work{0, 0, 800, 600}, second{800, 0, 1600, 600};  // a second monitor to the right
  const struct {
    const char* where;
    Rect anchor, work;
    int w, h;
    bool prefer_above;
    Rect want;
  } cases[] = {
      {"room below", {100, 100, 200, 120}, work, 150, 80, false, {100, 120, 250, 200}},
      {"bottom edge: flipped above", {100, 550, 200, 570}, work, 150, 80, false, {100, 470, 250, 550}},
      {"right edge: moved left", {700, 100, 780, 120}, work, 150, 80, false, {650, 120, 800, 200}},
      {"left edge: moved right", {-30, 100, 20, 120}, work, 150, 80, false, {0, 120, 150, 200}},
      {"point in the bottom-right corner", {790, 590, 790, 590}, work, 150, 80, false, {650, 510, 800, 590}},
      {"above wanted and free", {100, 100, 200, 120}, work, 150, 80, true, {100, 20, 250, 100}},
      {"above wanted, top edge: below", {100, 20, 200, 40}, work, 150, 80, true, {100, 40, 250, 120}},
      {"no room either side: the larger, inside", {100, 250, 200, 350}, work, 150, 300, false, {100, 300, 250, 600}},
      {"taller than the work area", {100, 100, 200, 120}, work, 150, 700, false, {100, 0, 250, 700}},
      {"second monitor, its right edge", {1500, 580, 1500, 580}, second, 150, 80, false, {1450, 500, 1600, 580}},
      {"second monitor, its left edge", {790, 100, 790, 100}, second, 150, 80, false, {800, 100, 950, 180}},
  };
  for (const auto& c : cases) EXPECT_EQ(PlacePopup(c.anchor, c.w, c.h, c.work, c.prefer_above), c.want) << c.where;

  RECT primary{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &primary, 0);
  // A point rectangle on the primary monitor gives the work area that SPI_GETWORKAREA reports for
  // it.
  EXPECT_EQ(WorkAreaOf({10, 10, 10, 10}), FromRECT(primary));
}

// A popup that records the clicks it gets and how it is painted.
class TProbePopup : public PopupWindow {
 public:
  using PopupWindow::PopupWindow;
  using PopupWindow::RecreateHandle;
  // Counts left-button presses that reach the popup's own procedure.
  int presses = 0;
  std::vector<DWORD> paint_dcs;  // GetObjectType of each DC Paint got
 protected:
  // Fills the client green and records the type of each DC it is handed, so the test can show that
  // Paint always gets a memory DC.
  void Paint(HDC dc, const Rect& client) override {
    paint_dcs.push_back(GetObjectType(dc));
    BrushPtr green(CreateSolidBrush(RGB(0, 160, 0)));
    const RECT rc = ToRECT(client);
    FillRect(dc, &rc, green.get());
  }
  void WndProc(Message& m) override {
    if (m.msg == WM_LBUTTONDOWN) ++presses;
    PopupWindow::WndProc(m);
  }
};

// A control that draws its whole image into the erase DC as well.
class TEraseDrawn : public Control {
 public:
  // With this setting, the test below shows that the whole image lands in the DCs that
  // WM_ERASEBKGND and WM_PRINTCLIENT hand over.
  explicit TEraseDrawn(Component* owner) : Control(owner) { SetSelfPainting(true, true); }
  const char* ClassName() const override { return "TEraseDrawn"; }
  int paints = 0;
 protected:
  void Paint(HDC dc, const Rect& client) override {
    // Counts Paint calls, so one invalidation can be shown to compose the image once.
    ++paints;
    BrushPtr blue(CreateSolidBrush(RGB(0, 0, 200)));
    const RECT rc = ToRECT(client);
    FillRect(dc, &rc, blue.get());
  }
};

TEST(SelfPainting, TheWholeImageGoesIntoTheEraseAndPrintDc) {
  TTestForm form;
  TEraseDrawn c(&form);
  c.SetBounds(0, 0, 20, 10);
  c.SetParent(&form);
  // Each message hands over a 20x10 memory DC; a blue pixel at the far corner, 19,9, shows Paint
  // covered the whole client.
  for (UINT msg : {WM_ERASEBKGND, WM_PRINTCLIENT}) {
    MemoryDc target(nullptr, 20, 10);
    ASSERT_TRUE(target);
    SendMessageW(c.Handle(), msg, reinterpret_cast<WPARAM>(target.get()), PRF_CLIENT);
    EXPECT_EQ(GetPixel(target.get(), 19, 9), RGB(0, 0, 200)) << msg;
  }
  // The bitmap kept between paints follows the control's size.
  c.SetBounds(0, 0, 40, 30);
  MemoryDc bigger(nullptr, 40, 30);
  SendMessageW(c.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bigger.get()), PRF_CLIENT);
  // After the resize to 40x30, the far corner 39,29 must be blue too.
  EXPECT_EQ(GetPixel(bigger.get(), 39, 29), RGB(0, 0, 200));
  // A paint that erases first (an invalidation with erasing) still composes the image once.
  form.SetBounds(0, 0, 200, 100);
  form.Show();
  UpdateWindow(form.Handle());
  // Counting starts after the form's own first full paint, so only this one invalidation is
  // measured.
  c.paints = 0;
  InvalidateRect(c.Handle(), nullptr, TRUE);
  UpdateWindow(c.Handle());
  EXPECT_EQ(c.paints, 1);
}

// The edit holds the focus before the popup shows. Clicking the popup reaches its procedure, while
// the focus and the active and foreground windows stay with the form.
TEST_F(OnScreen, APopupNeverTakesTheFocusOrActivation) {
  auto form = ShowForm("  object E: TEdit\n    Left = 5\n    Top = 5\n    Width = 100\n    Height = 20\n  end\n");
  auto* e = dynamic_cast<Edit*>(form->FindComponent("E"));
  test::ClickOn(*e);
  ASSERT_EQ(GetFocus(), e->Handle());
  TProbePopup popup(nullptr);
  popup.SetPopupOwner(form.get());
  RECT er{};
  GetWindowRect(e->Handle(), &er);
  const Rect place = popup.PopupAt(FromRECT(er), 120, 60);
  // With room below the edit, the popup lies under it at its left edge: top is er.bottom and right
  // is er.left + 120.
  EXPECT_EQ(place, (Rect{er.left, er.bottom, er.left + 120, er.bottom + 60}));
  test::Pump(50);
  EXPECT_TRUE(IsWindowVisible(popup.Handle()));
  EXPECT_TRUE(GetWindowLongPtrW(popup.Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);  // no taskbar button

  test::ClickOn(popup);
  EXPECT_EQ(popup.presses, 1);
  EXPECT_EQ(GetFocus(), e->Handle());
  EXPECT_EQ(GetActiveWindow(), form->Handle());
  EXPECT_EQ(GetForegroundWindow(), form->Handle());

  // Painted whole in a memory bitmap, then copied: the screen shows it.
  ASSERT_FALSE(popup.paint_dcs.empty());
  // Every Paint call got a memory DC.
  for (DWORD type : popup.paint_dcs) EXPECT_EQ(type, static_cast<DWORD>(OBJ_MEMDC));
  {
    WindowDc dc(popup.Handle());
    // The centre of the 120x60 popup, 60,30, is green on the screen.
    EXPECT_EQ(GetPixel(dc.get(), 60, 30), RGB(0, 160, 0));
  }

  // Its region stays when the window is made anew; the caller's region is not deleted twice.
  popup.SetWindowRegion(RgnPtr(CreateEllipticRgn(0, 0, 120, 60)));
  // Making the window anew must put the elliptic region back on the new window.
  popup.RecreateHandle();
  RgnPtr now(CreateRectRgn(0, 0, 0, 0));
  EXPECT_EQ(GetWindowRgn(popup.Handle(), now.get()), COMPLEXREGION);
  // Null takes the region away, and GetWindowRgn then reports none.
  popup.SetWindowRegion(nullptr);
  EXPECT_EQ(GetWindowRgn(popup.Handle(), now.get()), ERROR);  // none

  popup.ClosePopup();
  EXPECT_FALSE(IsWindowVisible(popup.Handle()));
  // Closing the popup also leaves the focus on the edit.
  EXPECT_EQ(GetFocus(), e->Handle());
}

// The spy records each CM_ message (from CM_BASE up to CN_BASE) that reaches the edit. Each setter
// must send its notice only when the value really changes, so a second disable, the same text or
// the same font sends nothing.
TEST_F(OnScreen, ChangesReachTheControlAsNotificationsOnceEach) {
  auto form = ShowForm(
      "  object E: TEdit\n    Left = 5\n    Top = 5\n    Width = 100\n    Height = 20\n  end\n"
      "  object B: TButton\n    Left = 150\n    Top = 5\n    Width = 80\n    Height = 30\n  end\n");
  auto* e = dynamic_cast<Edit*>(form->FindComponent("E"));
  auto* b = dynamic_cast<Button*>(form->FindComponent("B"));
  std::vector<UINT> got;
  WindowProcHook spy(*e, [&](Message& m, WindowProcHook& h) {
    if (m.msg >= CM_BASE && m.msg < CN_BASE) got.push_back(m.msg);
    h.CallSaved(m);
  });
  // A copy of the current font with only the height changed; setting the same copy again compares
  // equal.
  FontInfo bigger = e->Font();
  bigger.height = -16;
  const struct {
    const char* what;
    std::function<void()> change;
    std::vector<UINT> want;
  } cases[] = {
      {"disable", [&] { e->SetEnabled(false); }, {CM_ENABLEDCHANGED}},
      {"disable again", [&] { e->SetEnabled(false); }, {}},
      {"enable", [&] { e->SetEnabled(true); }, {CM_ENABLEDCHANGED}},
      {"hide", [&] { e->SetVisible(false); }, {CM_VISIBLECHANGED}},
      {"show", [&] { e->SetVisible(true); }, {CM_VISIBLECHANGED}},
      {"text", [&] { e->SetText("abc"); }, {CM_TEXTCHANGED}},
      {"same text", [&] { e->SetText("abc"); }, {}},
      {"font", [&] { e->SetFont(bigger); }, {CM_FONTCHANGED}},
      {"same font", [&] { e->SetFont(bigger); }, {}},
      {"hint", [&] { e->SetHint("tip"); }, {CM_HINTCHANGED}},
  };
  for (const auto& c : cases) {
    got.clear();
    c.change();
    EXPECT_EQ(got, c.want) << c.what;
  }
  std::vector<std::string> focus;
  WindowProcHook form_spy(*form, [&](Message& m, WindowProcHook& h) {
    // CM_FOCUSCHANGED carries the newly focused control in lParam, and clicking E and then B
    // reports each of them once at the form.
    if (m.msg == CM_FOCUSCHANGED) focus.push_back(reinterpret_cast<Control*>(m.lp)->Name());
    h.CallSaved(m);
  });
  test::ClickOn(*e);
  test::ClickOn(*b);
  EXPECT_EQ(focus, (std::vector<std::string>{"E", "B"}));
}

// A hint window class that records what the application asks of it.
struct HintLog {
  // Texts of the hints shown, in order.
  std::vector<std::string> shown;
  // Counts ReleaseHint calls.
  int released = 0;
};
// Global, because the factory given to SetHintWindowClass below captures nothing.
HintLog g_hints;
class RecordingHintWindow : public HintWindow {
 public:
  using HintWindow::HintWindow;
  // Records the text, then shows the hint as the base class does.
  void ActivateHint(const Rect& rect, const std::string& text) override {
    g_hints.shown.push_back(text);
    HintWindow::ActivateHint(rect, text);
  }
  // Counts, then hides as the base class does.
  void ReleaseHint() override {
    ++g_hints.released;
    HintWindow::ReleaseHint();
  }
};

TEST_F(OnScreen, HintShowsAfterThePauseInTheReplacedWindowClassAndHides) {
  auto form = ShowForm(
      "  object B: TButton\n    Left = 10\n    Top = 10\n    Width = 80\n    Height = 30\n"
      "    Hint = 'tip'\n  end\n"
      "  object N: TButton\n    Left = 150\n    Top = 10\n    Width = 80\n    Height = 30\n  end\n");
  // App() lives across tests, so the hint class and the hide pause are saved here and put back at
  // the end. A 400 ms hide pause shortens the wait.
  const HintWindowClass saved = App().GetHintWindowClass();
  const int saved_hide = App().HintHidePause;
  App().HintHidePause = 400;
  // From here on the application makes its hint windows through this factory.
  App().SetHintWindowClass([](Component* owner) { return std::make_unique<RecordingHintWindow>(owner); });
  g_hints = {};

  auto* b = dynamic_cast<Control*>(form->FindComponent("B"));
  auto* n = dynamic_cast<Control*>(form->FindComponent("N"));
  test::MoveMouse(test::CenterOnScreen(*n));  // no hint text: nothing shows
  test::Pump(700);
  EXPECT_TRUE(g_hints.shown.empty());

  // The clock starts before the move, so the time measured includes the show delay after entering
  // B.
  const DWORD start = GetTickCount();
  test::MoveMouse(test::CenterOnScreen(*b));
  ASSERT_TRUE(test::PumpUntil([] { return !g_hints.shown.empty(); }, 3000));
  EXPECT_GE(GetTickCount() - start, 450u);  // the show delay, not at once
  EXPECT_EQ(g_hints.shown, std::vector<std::string>{"tip"});
  ASSERT_NE(App().CurrentHintWindow(), nullptr);
  HWND hint = App().CurrentHintWindow()->Handle();
  EXPECT_TRUE(IsWindowVisible(hint));
  // Lets the hint paint before a pixel is read.
  test::Pump(50);
  {  // painted: the hint colour behind the text
    WindowDc dc(hint);
    EXPECT_EQ(GetPixel(dc.get(), 1, 1), App().HintColor());
  }
  // The hint hides after the 400 ms hide pause, well within three seconds.
  EXPECT_TRUE(test::PumpUntil([] { return !IsWindowVisible(App().CurrentHintWindow()->Handle()); }, 3000));
  test::Pump(700);
  EXPECT_EQ(g_hints.shown.size(), 1u);  // not shown again while the pointer stays

  App().HintHidePause = saved_hide;
  App().SetHintWindowClass(saved);
  // After the saved class is restored, the current hint window, if there is one, is no longer a
  // RecordingHintWindow.
  EXPECT_EQ(dynamic_cast<RecordingHintWindow*>(App().CurrentHintWindow()), nullptr);
}

}  // namespace
}  // namespace fw

// Initialises the application and registers TButton, TEdit and the other standard classes once,
// before any test reads a description that names them.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  fw::App().Initialize();
  fw::RegisterStandardControls();
  return RUN_ALL_TESTS();
}
