// Event descriptors and their wrappers: coercions, records, events, the
// missed-parameter check, file parameters, and events sent to processes.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/MacAppleEvents.h"
#include "host/MacGameEngine.h"
#include "host_fixture.h"
#include "platform/events.h"
#include "support/child_process.h"

// Fills event descriptors, records and events through the C++ wrappers and the plat:: calls, then
// compares the bytes, types and status codes that come back. Wrapper calls report failure by
// throwing a long, which Thrown turns into a value to compare; the AEGet and AECoerce helpers
// return their status instead. The process tests start a child with Spawn, address it with PSN,
// send an event and wait for the end with a time limit, so a lost event fails the test instead of
// hanging it. Raw AEDesc results that hold data are disposed by hand, while a wrapper is usually
// left to go out of scope.
extern char** environ;

namespace {

using plat::FourCC;

// The status a wrapper call threw, 0 when it did not throw.
template <typename F>
long Thrown(F f) {
    // Catches a thrown long and nothing else, so an exception of another type still reaches the
    // test framework and fails the test.
    try {
        f();
    } catch (long status) {
        return status;
    }
    return 0;
}

// Reads the bytes as stored, without coercion, into a string of exactly the descriptor's size.
// Zero bytes inside the data therefore take part in the comparison.
std::string Data(const AEDesc& d) {
    std::vector<char> bytes(static_cast<size_t>(plat::AEGetDescDataSize(&d)));
    plat::AEGetDescData(&d, bytes.data(), static_cast<long>(bytes.size()));
    return std::string(bytes.begin(), bytes.end());
}

// Gives the bytes of v in the machine's own order, which is how numbers are put into descriptors
// here. On a little-endian machine Raw<int32_t>(42) is 2A 00 00 00.
template <typename T>
std::string Raw(T v) {
    return std::string(reinterpret_cast<const char*>(&v), sizeof(v));
}

// Returns 0 when the program can't be started, which is why callers assert a pid above 0.
// posix_spawn takes the path as given and does not search PATH, so callers pass a full path.
pid_t Spawn(const std::string& program, const char* argument) {
    std::vector<char> path(program.begin(), program.end());
    path.push_back(0);
    // The + 1 takes the terminating zero along; the path, copied from a std::string range, needed
    // its zero pushed separately. argv wants writable char pointers, hence the two copies.
    std::vector<char> arg(argument, argument + strlen(argument) + 1);
    char* argv[] = {path.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, path.data(), nullptr, nullptr, argv, environ) != 0) return 0;
    return pid;
}

// The pid travels in the low half of the serial number, so a target made from it addresses that
// process.
ProcessSerialNumber PSN(pid_t pid) {
    ProcessSerialNumber p;
    p.lowLongOfPSN = static_cast<uint32_t>(pid);
    return p;
}

// A process id nobody uses: a child that already ended and was reaped.
pid_t GoneProcess() {
    pid_t pid = Spawn("/bin/true", "x");
    int status = 0;
    // Until it is reaped, an ended child remains a zombie whose id still names a process. The wait
    // is what makes the id unused.
    waitpid(pid, &status, 0);
    return pid;
}

class AppleEventTest : public hosttest::HostTest {};

TEST_F(AppleEventTest, CoercionsBetweenTextNumbersTypesAndFiles) {
    // One coercion per row: data of type from is coerced to type to. When ok is false, want is
    // ignored and the coercion must fail; what labels the row in a failure message.
    struct Case {
        const char* what;
        plat::DescType from;
        std::string data;
        plat::DescType to;
        bool ok;
        std::string want;
    };
    // 70000 lies above 32767, the largest short, so the row that uses it must fail rather than
    // wrap around.
    int32_t big = 70000;
    // 2.6 tells rounding from truncation: rounded it gives 3, truncated it would give 2.
    double half = 2.5, rounded = 2.6;
    uint32_t quit = FourCC("quit");
    // In the row with a NUL the literal is split because "\02" would be read as one octal escape.
    // The explicit length 3 keeps the bytes after the zero, so the coercion sees '4', 0, '2' and
    // must not stop at the 4.
    const Case cases[] = {
        {"text to long", plat::typeChar, "42", plat::typeSInt32, true, Raw<int32_t>(42)},
        {"text with blanks to short", plat::typeChar, " -7 ", plat::typeSInt16, true, Raw<int16_t>(-7)},
        {"words are no number", plat::typeChar, "abc", plat::typeSInt32, false, ""},
        {"empty text is no number", plat::typeChar, "", plat::typeSInt32, false, ""},
        {"text with a NUL", plat::typeChar, std::string("4\0" "2", 3), plat::typeSInt32, false, ""},
        {"long out of a short's range", plat::typeSInt32, Raw(big), plat::typeSInt16, false, ""},
        {"long to text", plat::typeSInt32, Raw<int32_t>(-5), plat::typeChar, true, "-5"},
        {"double to text", plat::typeIEEE64BitFloatingPoint, Raw(half), plat::typeChar, true, "2.5"},
        {"double to long rounds", plat::typeIEEE64BitFloatingPoint, Raw(rounded), plat::typeSInt32, true,
         Raw<int32_t>(3)},
        {"short to long", plat::typeSInt16, Raw<int16_t>(-3), plat::typeSInt32, true, Raw<int32_t>(-3)},
        {"long 1 to boolean", plat::typeSInt32, Raw<int32_t>(1), plat::typeBoolean, true, std::string(1, '\1')},
        {"long 2 is no boolean", plat::typeSInt32, Raw<int32_t>(2), plat::typeBoolean, false, ""},
        {"text true to boolean", plat::typeChar, "true", plat::typeBoolean, true, std::string(1, '\1')},
        {"type to text", plat::typeType, Raw(quit), plat::typeChar, true, "quit"},
        {"text to type", plat::typeChar, "quit", plat::typeType, true, Raw(quit)},
        {"five characters are no type", plat::typeChar, "quits", plat::typeType, false, ""},
        {"enumeration to type", plat::typeEnumerated, Raw(quit), plat::typeType, true, Raw(quit)},
        {"type to long", plat::typeType, Raw(quit), plat::typeSInt32, false, ""},
        {"absolute path to file specification", plat::typeChar, "/tmp/not-there", plat::typeFSS, true,
         "/tmp/not-there"},
        {"relative path", plat::typeChar, "tmp/x", plat::typeFSS, false, ""},
        {"reference to a missing item", plat::typeChar, "/tmp/not-there", plat::typeFSRef, false, ""},
        {"reference to an item", plat::typeChar, "/tmp", plat::typeFSRef, true, "/tmp"},
        {"file specification to text", plat::typeFSS, "/tmp/a b", plat::typeChar, true, "/tmp/a b"},
        {"long to rectangle", plat::typeSInt32, Raw<int32_t>(1), plat::typeQDRectangle, false, ""},
        {"same type", plat::typeQDPoint, Raw<int32_t>(0x00050007), plat::typeQDPoint, true, Raw<int32_t>(0x00050007)},
        {"any type", plat::typeSInt32, Raw<int32_t>(9), plat::typeWildCard, true, Raw<int32_t>(9)},
    };
    for (const Case& c : cases) {
        AEDesc from, to;
        ASSERT_EQ(plat::AECreateDesc(c.from, c.data.data(), static_cast<long>(c.data.size()), &from), 0);
        plat::Status s = plat::AECoerceDesc(&from, c.to, &to);
        if (c.ok) {
            EXPECT_EQ(s, 0) << c.what;
            // The wildcard accepts the data as it is, so the result keeps the source type: the row
            // "any type" asks for the wildcard and gets typeSInt32.
            EXPECT_EQ(to.descriptorType, c.to == plat::typeWildCard ? c.from : c.to) << c.what;
            EXPECT_EQ(Data(to), c.want) << c.what;
        } else {
            EXPECT_EQ(s, plat::errAECoercionFail) << c.what;
            // A failed coercion must leave the result without data, since the dispose below runs
            // for failed rows too.
            EXPECT_EQ(to.dataHandle, nullptr) << c.what;
        }
        plat::AEDisposeDesc(&from);
        plat::AEDisposeDesc(&to);
    }
}

TEST_F(AppleEventTest, AnythingBecomesAListOfOneItem) {
    CAEDesc number;
    number.PutData(7L);
    AEDesc list;
    // A value that is no list gets wrapped: the number 7 becomes the single item of a new list.
    ASSERT_EQ(AECoerceToAEDescList(number, list), 0);
    EXPECT_EQ(list.descriptorType, plat::typeAEList);
    long count = 0;
    plat::AECountItems(&list, &count);
    EXPECT_EQ(count, 1);
    CAEDesc item;
    // List items count from 1. The item is written straight into the wrapper's own descriptor,
    // which then owns it.
    plat::AEGetNthDesc(&list, 1, plat::typeSInt32, nullptr, &item.Desc());
    long value = 0;
    item.GetData(value);
    EXPECT_EQ(value, 7);
    // A list or a record is copied as it is.
    CAERecord record;
    record.Create();
    record.PutParam(FourCC("abcd"), 5UL);
    AEDesc copy;
    ASSERT_EQ(AECoerceToAEDescList(record, copy), 0);
    EXPECT_EQ(copy.descriptorType, plat::typeAERecord);
    AEDesc again;
    ASSERT_EQ(AECoerceToAEDescList(list, again), 0);
    plat::AECountItems(&again, &count);
    EXPECT_EQ(count, 1);
    plat::AEDisposeDesc(&list);
    plat::AEDisposeDesc(&copy);
    plat::AEDisposeDesc(&again);
}

// One descriptor is refilled again and again with other types, so each PutData has to replace the
// data and the type of the one before.
TEST_F(AppleEventTest, TypedDataAndTextCutTo255) {
    CAEDesc d;
    d.PutData(static_cast<unsigned long>(FourCC("cnte")));
    // A Pascal string needs one length byte and up to 255 characters, 256 bytes in all. The
    // characters start at text + 1.
    unsigned char text[256];
    d.GetData(text);  // 'type' coerced to text
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "cnte");

    // A length byte can't count to 300, so the text is cut: the length reads 255 and the last
    // slot, text[255], is filled.
    std::string longText(300, 'y');
    d.PutData(plat::typeChar, longText.data(), static_cast<long>(longText.size()));
    d.GetData(text);
    EXPECT_EQ(text[0], 255);
    EXPECT_EQ(text[255], 'y');

    // The leading 3 is the length and not part of the text, so the number is read from "123".
    unsigned char pascal[] = {3, '1', '2', '3'};
    d.PutData(pascal);
    long value = 0;
    d.GetData(value);  // text coerced to a number
    EXPECT_EQ(value, 123);

    // The sides are stored as top, left, bottom, right, so right is the fourth value, 40.
    int16_t sides[4] = {1, 2, 30, 40};
    d.PutData(plat::typeQDRectangle, sides, sizeof(sides));
    MacRect r;
    d.GetData(r);
    EXPECT_EQ(r.top, 1);
    EXPECT_EQ(r.right, 40);
    EXPECT_EQ(Thrown([&] { plat::Point p; d.GetData(p); }), plat::errAECoercionFail);
    // A failed coercion leaves the wrapper as it was.
    EXPECT_EQ(d.Desc().descriptorType, plat::typeQDRectangle);
    // Disposing returns the wrapper to the empty state, the null type with no data, instead of
    // leaving a stale type behind.
    d.Dispose();
    EXPECT_EQ(d.Desc().descriptorType, plat::typeNull);
    EXPECT_EQ(d.GetDataSize(), 0);
}

TEST_F(AppleEventTest, RecordParametersByKeyword) {
    CAERecord r;
    r.Create();
    int32_t n = 12;
    // This form takes the type and raw bytes with their size; the overload in the next line picks
    // the type itself, which reads back as typeType below.
    r.PutParam(FourCC("numb"), plat::typeSInt32, &n, 4);
    r.PutParam(FourCC("kind"), static_cast<unsigned long>(FourCC("cwin")));
    CAEDesc text;
    unsigned char hello[] = {5, 'h', 'e', 'l', 'l', 'o'};
    text.PutData(hello);
    r.PutParam(FourCC("name"), text);

    long got = 0;
    r.GetParam(FourCC("numb"), got);
    EXPECT_EQ(got, 12);
    unsigned char out[256];
    // The parameter stays stored as a number. The type asked for in each read decides the
    // coercion, so the same 12 comes back as a long or as text.
    r.GetParam(FourCC("numb"), out);  // as text
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 1), out[0]), "12");
    r.GetParam(FourCC("name"), out);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 1), out[0]), "hello");
    uint32_t kind = 0;
    r.GetParam(FourCC("kind"), plat::typeType, &kind, 4);
    EXPECT_EQ(kind, FourCC("cwin"));
    AEDesc any;
    // The wildcard read returns the stored type and so shows that a Pascal string is kept as
    // typeChar.
    r.GetParam(FourCC("name"), plat::typeWildCard, any);
    EXPECT_EQ(any.descriptorType, plat::typeChar);
    plat::AEDisposeDesc(&any);

    // An absent keyword and a value that can't be converted give different statuses: "none" was
    // never put, while "hello" is there but is no number.
    EXPECT_EQ(Thrown([&] { r.GetParam(FourCC("none"), got); }), plat::errAEDescNotFound);
    EXPECT_EQ(Thrown([&] { r.GetParam(FourCC("name"), got); }), plat::errAECoercionFail);
    // A copy owns its own data.
    CAERecord copy(r.Desc());
    // The original is disposed before the copy is read; a copy sharing its data would fail here.
    r.Dispose();
    copy.GetParam(FourCC("numb"), got);
    EXPECT_EQ(got, 12);
}

TEST_F(AppleEventTest, RequiredParametersCountAsReadOnceTaken) {
    // The event is addressed to this process but never sent. The test is about the record of which
    // parameters were read.
    CAETarget self(PSN(getpid()));
    CAEEvent e;
    e.Create(self, FourCC("core"), FourCC("getd"));
    // With no parameters there is nothing left unread, so the check passes on a new event.
    EXPECT_EQ(AEGotRequiredParams(e), 0);
    e.PutParam(plat::keyDirectObject, static_cast<unsigned long>(FourCC("prop")));
    EXPECT_EQ(AEGotRequiredParams(e), plat::errAEEventNotHandled);
    uint32_t code;
    // Taking the parameter marks it as read; the status then goes from errAEEventNotHandled back
    // to 0.
    e.GetParam(plat::keyDirectObject, plat::typeType, &code, 4);
    EXPECT_EQ(AEGotRequiredParams(e), 0);
    CAEDesc plain;
    plain.PutData(1L);
    EXPECT_EQ(AEGotRequiredParams(plain), plat::errAENotAEDesc);
    // The event's class and id as attributes.
    uint32_t cls = 0;
    // Attributes are kept apart from the parameters and have their own read call. The two nulls
    // skip the actual type and size.
    plat::AEGetAttributePtr(&e.Desc(), plat::keyEventClassAttr, plat::typeType, nullptr, &cls, 4, nullptr);
    EXPECT_EQ(cls, FourCC("core"));
}

TEST_F(AppleEventTest, ObjectSpecifiersHoldClassContainerFormAndKey) {
    CAEDesc none, key;
    key.PutData(static_cast<unsigned long>(FourCC("pnam")));
    // The arguments are class, container, key form and key data. Class and form share the code
    // 'prop' here, while the key data 'pnam' differs.
    CAEObject object(FourCC("prop"), none, FourCC("prop"), key);
    EXPECT_EQ(object.Desc().descriptorType, plat::typeObjectSpecifier);
    // A specifier is built like a record, so a record wrapper made from its descriptor can read
    // the four fields by keyword.
    CAERecord fields(object.Desc());
    uint32_t want = 0, form = 0, seld = 0;
    fields.GetParam(plat::keyAEDesiredClass, plat::typeType, &want, 4);
    fields.GetParam(plat::keyAEKeyForm, plat::typeEnumerated, &form, 4);
    fields.GetParam(plat::keyAEKeyData, plat::typeType, &seld, 4);
    AEDesc from;
    // The container was empty, so it is read with the wildcard: its null type is the expected
    // answer and must not be coerced.
    fields.GetParam(plat::keyAEContainer, plat::typeWildCard, from);
    EXPECT_EQ(want, FourCC("prop"));
    EXPECT_EQ(form, FourCC("prop"));
    EXPECT_EQ(seld, FourCC("pnam"));
    EXPECT_EQ(from.descriptorType, plat::typeNull);
    plat::AEDisposeDesc(&from);
}

TEST_F(AppleEventTest, FileParametersAsPaths) {
    // The space in the name shows that the path is taken literally.
    std::string file = root + "/saved game.gam";
    hosttest::WriteFile(file, "x");
    CAEDesc path;
    path.PutData(plat::typeChar, file.data(), static_cast<long>(file.size()));
    FSRef ref;
    ASSERT_EQ(AEGetFSRef(path, ref), 0);
    // The reference carries the whole path, whereas the specification's name is the last component
    // alone.
    EXPECT_STREQ(ref.path, file.c_str());
    FSSpec spec;
    ASSERT_EQ(AEGetFSSpec(path, spec), 0);
    EXPECT_STREQ(spec.name, "saved game.gam");
    path.GetData(spec);
    EXPECT_STREQ(spec.name, "saved game.gam");

    AEDesc list;
    plat::AECreateList(false, &list);
    // Index 0 appends, so the existing file becomes item 1 and the missing one, put below, item 2.
    plat::AEPutDesc(&list, 0, &path.Desc());
    CAEDesc missing;
    std::string gone = root + "/gone.gam";
    missing.PutData(plat::typeFSS, gone.data(), static_cast<long>(gone.size()));
    plat::AEPutDesc(&list, 0, &missing.Desc());
    EXPECT_EQ(AEGetNthFSRef(list, 1, ref), 0);
    EXPECT_EQ(AEGetNthFSSpec(list, 2, spec), 0);  // a specification may name a missing item
    EXPECT_STREQ(spec.name, "gone.gam");
    EXPECT_NE(AEGetNthFSRef(list, 2, ref), 0);    // a reference may not
    // The list has two items, so index 3 is past its end and gives a list error rather than a file
    // error.
    EXPECT_EQ(AEGetNthFSRef(list, 3, ref), plat::errAEBadListItem);
    CAEDesc number;
    number.PutData(3L);
    EXPECT_EQ(AEGetFSSpec(number, spec), plat::errAECoercionFail);
    plat::AEDisposeDesc(&list);
}

TEST_F(AppleEventTest, TheQuitEventEndsAChildProcess) {
    // The 30 seconds outlast the 10 second wait below, so the child can't pass the test by ending
    // on its own.
    pid_t child = Spawn("/bin/sleep", "30");
    ASSERT_GT(child, 0);
    CAETarget target(PSN(child));
    CAEEvent quit;
    quit.Create(target, FourCC("aevt"), FourCC("quit"));
    EXPECT_EQ(Thrown([&] { quit.Send(); }), 0);
    int status = 0;
    ASSERT_TRUE(test::WaitFor(child, 10, status));
    // Ending by SIGTERM shows that the quit event was delivered as that signal; a normal exit
    // would not match.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << test::Describe(status);
}

TEST_F(AppleEventTest, SendQuitAppleEventEndsAChildProcess) {
    pid_t child = Spawn("/bin/sleep", "30");
    ASSERT_GT(child, 0);
    // Takes no target or event from the caller and reports no status, so the child's end is the
    // evidence that the event went out.
    MacTools::SendQuitAppleEvent(PSN(child));
    int status = 0;
    ASSERT_TRUE(test::WaitFor(child, 10, status));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << test::Describe(status);
    MacTools::SendQuitAppleEvent(PSN(GoneProcess()));  // swallowed
}

TEST_F(AppleEventTest, EventsToAProcessThatDoesNotRunThrowItsStatus) {
    CAETarget target(PSN(GoneProcess()));
    CAEEvent quit;
    // Building the target and the event for a missing process succeeds; the status is thrown at
    // the send. Create stands outside Thrown for that reason.
    quit.Create(target, FourCC("aevt"), FourCC("quit"));
    EXPECT_EQ(Thrown([&] { quit.Send(); }), plat::procNotFound);
    AEDesc reply;
    EXPECT_EQ(Thrown([&] { quit.Send(reply); }), plat::procNotFound);
    CAEDesc none;
    long count = 0;
    EXPECT_EQ(Thrown([&] { target.CountElements(none, FourCC("cwin"), count); }), plat::procNotFound);
    // A target can also be named by a signature. When no running program is found for it, sending
    // gives the same status as a dead pid.
    CAETarget nobody(static_cast<unsigned long>(FourCC("Qzzq")));
    CAEEvent toNobody;
    toNobody.Create(nobody, FourCC("aevt"), FourCC("quit"));
    EXPECT_EQ(Thrown([&] { toNobody.Send(); }), plat::procNotFound);
}

TEST_F(AppleEventTest, OtherEventsReachNoOtherProcess) {
    pid_t child = Spawn("/bin/sleep", "30");
    ASSERT_GT(child, 0);
    CAETarget target(PSN(child));
    CAEDesc none;
    AEDesc result;
    long count = 0;
    // The child does run, so the status differs from procNotFound: the process was found, but no
    // event other than quit is carried to it.
    EXPECT_EQ(Thrown([&] { target.GetPropertyData(none, FourCC("pnam"), result); }), plat::connectionInvalid);
    EXPECT_EQ(Thrown([&] { target.CountElements(none, FourCC("cwin"), count); }), plat::connectionInvalid);
    EXPECT_EQ(Thrown([&] { target.SetPropertyData(none, FourCC("pnam"), none); }), plat::connectionInvalid);
    int status = 0;
    // A false result means the child had not ended within 0.1 seconds, so the refused events had
    // no side effect on it.
    EXPECT_FALSE(test::WaitFor(child, 0.1, status));  // still running
    // The child would otherwise sleep on after the test; the wait that follows reaps it.
    kill(child, SIGKILL);
    test::WaitFor(child, 10, status);
    // This process handles none of them either.
    CAETarget self(PSN(getpid()));
    EXPECT_EQ(Thrown([&] { self.CountElements(none, FourCC("cwin"), count); }), plat::errAEEventNotHandled);
}

TEST_F(AppleEventTest, TheQuitEventToThisProcessIsItsQuitRequest) {
    CMacGameEngine* engine = GetMacGameEngine();
    // The handlers go in before the event is sent, as an event to this process with no handler
    // comes back as errAEEventNotHandled.
    engine->InstallEventHandlers();
    CAETarget self(PSN(getpid()));
    CAEEvent quit;
    quit.Create(self, FourCC("aevt"), FourCC("quit"));
    CAERecord reply;
    // Send fills the wrapper's own descriptor with the reply, which arrives as a record.
    quit.Send(reply.Desc());
    EXPECT_EQ(reply.Desc().descriptorType, plat::typeAERecord);
    // Unlike a child, this process gets no signal and runs on. The event leaves one posted event
    // in the queue, and ProcessAllEvents then reports the quit by returning true.
    EXPECT_EQ(plat::PostedEventCount(), 1u);
    EXPECT_TRUE(CMacGameEngine::ProcessAllEvents());
}

TEST_F(AppleEventTest, ASignatureTargetsTheRunningProgramFoundForIt) {
    // A program named after the signature on the search path.
    std::string bin = root + "/bin";
    mkdir(bin.c_str(), 0777);
    // The file is Zqzt-sleeper and the signature used below is 'zqzt', so the search has to ignore
    // case and accept a name that goes on after the four characters.
    std::string program = bin + "/Zqzt-sleeper";
    // A copy of sleep gives the process a program name of its own. The quotes keep a path with
    // spaces in one piece for the shell.
    ASSERT_EQ(system(("cp /bin/sleep '" + program + "'").c_str()), 0);
    std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
    pid_t child = Spawn(program, "30");
    ASSERT_GT(child, 0);
    usleep(100000);  // until the program runs
    CAETarget target(static_cast<unsigned long>(FourCC("zqzt")));
    CAEEvent quit;
    quit.Create(target, FourCC("aevt"), FourCC("quit"));
    // The status is kept in a variable so that PATH can be restored before the checks, one of
    // which leaves the test when it fails.
    long thrown = Thrown([&] { quit.Send(); });
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(thrown, 0);
    int status = 0;
    ASSERT_TRUE(test::WaitFor(child, 10, status));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << test::Describe(status);
}

}  // namespace
