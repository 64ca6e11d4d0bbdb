package app.bridge;

import java.io.IOException;
import java.io.Writer;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.nio.file.StandardOpenOption;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * Stand-in for the application's Java part: the bridge class the game calls through JNI.
 *
 * Every static method the game calls is recorded as one JSON line {"method":..., "args":[...]}
 * in memory (takeCalls) and, when a call log is set, appended to that file. Answers come from
 * setAnswer/loadAnswers. Reactions make a static method call natives before it returns, on a
 * worker thread (a real Java thread) that the method joins. All state is guarded by one lock.
 */
public final class AndroidSupport {
    private AndroidSupport() {}

    private static final Object LOCK = new Object();
    private static final Map<String, String> DEFAULT_ANSWERS = Map.of(
            "getAppVersionName", "1.0.0",
            "getUniId", "headless-device");
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();
    private static final Map<String, List<Reaction>> reactions = new HashMap<>();
    private static String callLogPath = "";

    /** One native call made when a static method is called. */
    private static final class Reaction {
        final String nativeName;
        final String[] args;

        Reaction(String nativeName, String[] args) {
            this.nativeName = nativeName;
            this.args = args.clone();
        }
    }

    /** Work run on the stand-in worker thread. */
    private interface WorkerTask {
        Object run() throws Exception;
    }

    // ---- Static methods the game calls ------------------------------------------------------

    public static String getUniId() { return answerString(call("getUniId")); }
    public static void idleTimerDisabled(boolean keepScreenOn) { call("idleTimerDisabled", keepScreenOn); }
    public static void openUrlString(String url) { call("openUrlString", url); }
    public static void openUrl(String url) { call("openUrl", url); }
    public static String getAppVersionName() { return answerString(call("getAppVersionName")); }
    public static void message(String text) { call("message", text); }
    public static void email(String to, String subject, String body) { call("email", to, subject, body); }
    public static boolean canSendEmail() { return answerBoolean(call("canSendEmail")); }
    public static boolean canSendMessage() { return answerBoolean(call("canSendMessage")); }
    public static void initIAPBundleID(String productIds) { call("initIAPBundleID", productIds); }
    public static void buyProduct(String productId, String price) { call("buyProduct", productId, price); }
    public static void showExitGameDialog() { call("showExitGameDialog"); }
    public static void showThirdLoginView() { call("showThirdLoginView"); }
    public static void logoutThird() { call("logoutThird"); }
    public static void loginToGooglePlay() { call("loginToGooglePlay"); }
    public static void logoutGooglePlay() { call("logoutGooglePlay"); }
    public static void openShopEvent(String playerId) { call("openShopEvent", playerId); }
    public static void levelUp(String playerId, String level) { call("levelUp", playerId, level); }
    public static void accountLoginEvent(String playerId, String kind) {
        call("accountLoginEvent", playerId, kind);
    }
    public static void loginToWechat() { call("loginToWechat"); }
    public static void umShareImage(String imagePath) { call("umShareImage", imagePath); }
    public static void loginToFacebook() { call("loginToFacebook"); }
    public static void logoutFacebook() { call("logoutFacebook"); }
    public static void initFacebookUserInfo() { call("initFacebookUserInfo"); }
    public static void requestFacebookPublishAction() { call("requestFacebookPublishAction"); }
    public static boolean isHaveFBPublishActions() { return answerBoolean(call("isHaveFBPublishActions")); }
    public static void queryFacebookRequest() { call("queryFacebookRequest"); }
    public static void requestInvitableFriendsList() { call("requestInvitableFriendsList"); }
    public static void shareWithContent(int type, String text1, String text2, String firstName, int level) {
        call("shareWithContent", type, text1, text2, firstName, level);
    }
    public static void requestUsedAppFriendsList() { call("requestUsedAppFriendsList"); }
    public static void sendInviteFriendRequest(String ids) { call("sendInviteFriendRequest", ids); }
    public static void sendFriendGiftRequest(String ids) { call("sendFriendGiftRequest", ids); }
    public static void deleteFacebookRequest(String requestId) { call("deleteFacebookRequest", requestId); }
    public static String getLocalPriceAndSymbol(String productId) {
        return answerString(call("getLocalPriceAndSymbol", productId));
    }
    public static void startCheckOrder() { call("startCheckOrder"); }
    public static boolean copyStringToPasteboard(String text) {
        return answerBoolean(call("copyStringToPasteboard", text));
    }
    public static void startGetGoogleShopPrices(String productIds) {
        call("startGetGoogleShopPrices", productIds);
    }
    public static void payByThird(String text) { call("payByThird", text); }
    public static void addLocalNotification(String title, String message, String now, String delay, int id) {
        call("addLocalNotification", title, message, now, delay, id);
    }

    // ---- Natives the game library exports -----------------------------------------------------

    public static native void NnotifyFBLoginFinishToGame(int result);
    public static native void NnotifyGPLoginFinishToGame(int result);
    public static native void NnotifyWechatLoginFinishToGame(int result);
    public static native void NnotifyFBPublishActionResultToGame(int result);
    public static native void NsetThirdUserInfo(String id, String firstName, String lastName,
            String pictureUrl, boolean isSilhouette);
    public static native void NqueryFacebookRequest(String json);
    public static native void NrequestInvitableFriendsList(String json);
    public static native void NrequestUsedAppFriendsList(String json);
    public static native void NdeleteFacebookRequest(String requestId);
    public static native void NsendInviteFriendRequest();
    public static native void NsendFriendGiftRequest(String[] recipientIds, String requestId);
    public static native void NcreateWithFacebookAction(String actionType, String actionId);
    public static native void NbuyProductFailed(String reason);
    public static native void NbuyProductSuccess(String productId, String token);
    public static native void NrepairOrderSuccess(String productId);
    public static native String NgetUserID();
    public static native void NreslutGoogleShopPrices(String prices);
    public static native void NumShareCallBack(boolean result);
    public static native void NcheckToken(int result);
    public static native void NaddLocalNotification();
    public static native void NthirdPaySuccess();
    public static native void NthirdPayFailed();

    // ---- Control of the stand-in (host, driver and tests) --------------------------------------

    /** Loads a native library by full path; the VM runs its JNI_OnLoad. */
    public static void loadLibrary(String path) { System.load(path); }

    /** Sets the answer of a static method ("true"/"1" for boolean methods). */
    public static void setAnswer(String method, String valueText) {
        synchronized (LOCK) {
            answers.put(method, valueText);
        }
    }

    /**
     * Reads a JSON object of method name to answer (string, boolean or number) and sets every
     * answer. A file that cannot be read or parsed changes nothing and returns false.
     */
    public static boolean loadAnswers(String jsonFilePath) {
        final Map<String, String> loaded;
        try {
            String text = new String(Files.readAllBytes(Paths.get(jsonFilePath)), StandardCharsets.UTF_8);
            loaded = new JsonObjectReader(text).readFlatObject();
        } catch (IOException | IllegalArgumentException e) {
            System.err.println("stand-in: cannot load answers from " + jsonFilePath + ": " + e);
            return false;
        }
        synchronized (LOCK) {
            answers.putAll(loaded);
        }
        return true;
    }

    /** Appends every later call line to this file; empty stops the file log. */
    public static void setCallLog(String path) {
        synchronized (LOCK) {
            callLogPath = path == null ? "" : path;
        }
    }

    /** Makes every later call of `method` call the native `nativeName` with `args` first. */
    public static void addReaction(String method, String nativeName, String[] args) {
        synchronized (LOCK) {
            reactions.computeIfAbsent(method, k -> new ArrayList<>()).add(new Reaction(nativeName, args));
        }
    }

    /** Returns the recorded call lines in call order and forgets them. */
    public static String[] takeCalls() {
        synchronized (LOCK) {
            String[] taken = calls.toArray(new String[0]);
            calls.clear();
            return taken;
        }
    }

    /** Forgets calls, answers, reactions and the call log file: back to the defaults. */
    public static void reset() {
        synchronized (LOCK) {
            calls.clear();
            answers.clear();
            reactions.clear();
            callLogPath = "";
        }
    }

    /**
     * Calls the native `name` on a worker thread and joins it. Arguments are converted by the
     * native's parameter types: int (decimal), boolean ("true"/"1" or "false"/"0"), String
     * (as is), String[] (split at "&"; empty text gives no element). Returns the native's
     * String result, or "" for void natives. Throws IllegalArgumentException for an unknown
     * native or bad arguments, IllegalStateException when the native itself fails.
     */
    public static String invokeNative(String name, String[] args) {
        final Method nativeMethod = findNative(name);
        final Object[] converted = convertArgs(nativeMethod, args);
        Object result = runOnWorker(() -> invokeNow(nativeMethod, converted));
        return result == null ? "" : result.toString();
    }

    // ---- Recording and answers --------------------------------------------------------------

    private static String call(String method, Object... args) {
        String line = "{\"method\":" + jsonString(method) + ",\"args\":" + jsonArray(args) + "}";
        final List<Reaction> toRun;
        final String logPath;
        synchronized (LOCK) {
            calls.add(line);
            logPath = callLogPath;
            toRun = new ArrayList<>(reactions.getOrDefault(method, List.of()));
        }
        appendToCallLog(logPath, line);
        runReactions(method, toRun);
        return method;
    }

    private static String answerString(String method) {
        synchronized (LOCK) {
            String answer = answers.get(method);
            if (answer != null) return answer;
            return DEFAULT_ANSWERS.getOrDefault(method, "");
        }
    }

    private static boolean answerBoolean(String method) {
        String answer;
        synchronized (LOCK) {
            answer = answers.getOrDefault(method, "false");
        }
        return answer.equals("true") || answer.equals("1");
    }

    private static void appendToCallLog(String path, String line) {
        if (path.isEmpty()) return;
        try (Writer out = Files.newBufferedWriter(Paths.get(path), StandardCharsets.UTF_8,
                StandardOpenOption.CREATE, StandardOpenOption.APPEND)) {
            out.write(line);
            out.write('\n');
        } catch (IOException e) {
            System.err.println("stand-in: cannot write call log " + path + ": " + e.getMessage());
        }
    }

    private static void runReactions(String method, List<Reaction> toRun) {
        if (toRun.isEmpty()) return;
        try {
            runOnWorker(() -> {
                for (Reaction reaction : toRun) {
                    Method nativeMethod = findNative(reaction.nativeName);
                    invokeNow(nativeMethod, convertArgs(nativeMethod, reaction.args));
                }
                return null;
            });
        } catch (RuntimeException e) {
            System.err.println("stand-in: reaction of " + method + " failed: " + e.getMessage());
        }
    }

    // ---- Native calls ---------------------------------------------------------------------

    private static Method findNative(String name) {
        for (Method method : AndroidSupport.class.getDeclaredMethods()) {
            if (method.getName().equals(name) && Modifier.isNative(method.getModifiers())) return method;
        }
        throw new IllegalArgumentException("unknown native " + name);
    }

    private static Object[] convertArgs(Method nativeMethod, String[] args) {
        Class<?>[] types = nativeMethod.getParameterTypes();
        String[] given = args == null ? new String[0] : args;
        if (given.length != types.length) {
            throw new IllegalArgumentException(nativeMethod.getName() + " takes " + types.length
                    + " arguments, got " + given.length);
        }
        Object[] converted = new Object[types.length];
        for (int i = 0; i < types.length; ++i) {
            converted[i] = convertArg(types[i], given[i]);
        }
        return converted;
    }

    private static Object convertArg(Class<?> type, String text) {
        if (type == int.class) return Integer.valueOf(Integer.parseInt(text.trim()));
        if (type == boolean.class) return Boolean.valueOf(parseBoolean(text));
        if (type == String[].class) return text.isEmpty() ? new String[0] : text.split("&", -1);
        return text;
    }

    private static boolean parseBoolean(String text) {
        String t = text.trim();
        if (t.equals("true") || t.equals("1")) return true;
        if (t.equals("false") || t.equals("0")) return false;
        throw new IllegalArgumentException("not a boolean: " + text);
    }

    private static Object invokeNow(Method nativeMethod, Object[] args) throws Exception {
        try {
            return nativeMethod.invoke(null, args);
        } catch (InvocationTargetException e) {
            Throwable cause = e.getCause();
            if (cause instanceof Exception) throw (Exception) cause;
            throw new IllegalStateException(String.valueOf(cause), cause);
        }
    }

    private static Object runOnWorker(WorkerTask task) {
        final Object[] result = new Object[1];
        final Throwable[] failure = new Throwable[1];
        Thread worker = new Thread(() -> {
            try {
                result[0] = task.run();
            } catch (Throwable t) {
                failure[0] = t;
            }
        }, "stand-in-worker");
        worker.start();
        joinUninterruptibly(worker);
        if (failure[0] instanceof IllegalArgumentException) throw (IllegalArgumentException) failure[0];
        if (failure[0] != null) throw new IllegalStateException(String.valueOf(failure[0]), failure[0]);
        return result[0];
    }

    private static void joinUninterruptibly(Thread thread) {
        boolean interrupted = false;
        while (true) {
            try {
                thread.join();
                break;
            } catch (InterruptedException e) {
                interrupted = true;
            }
        }
        if (interrupted) Thread.currentThread().interrupt();
    }

    // ---- JSON text ------------------------------------------------------------------------

    private static String jsonArray(Object[] values) {
        StringBuilder out = new StringBuilder("[");
        for (int i = 0; i < values.length; ++i) {
            if (i > 0) out.append(',');
            out.append(jsonValue(values[i]));
        }
        return out.append(']').toString();
    }

    private static String jsonValue(Object value) {
        if (value == null) return "null";
        if (value instanceof Boolean || value instanceof Integer) return value.toString();
        return jsonString(value.toString());
    }

    private static String jsonString(String text) {
        StringBuilder out = new StringBuilder("\"");
        for (int i = 0; i < text.length(); ++i) {
            char c = text.charAt(i);
            switch (c) {
                case '"': out.append("\\\""); break;
                case '\\': out.append("\\\\"); break;
                case '\n': out.append("\\n"); break;
                case '\r': out.append("\\r"); break;
                case '\t': out.append("\\t"); break;
                default:
                    if (c < 0x20) {
                        out.append(String.format("\\u%04x", (int) c));
                    } else {
                        out.append(c);
                    }
            }
        }
        return out.append('"').toString();
    }

    /** Reads one JSON object whose values are strings, booleans or numbers, as texts. */
    private static final class JsonObjectReader {
        private final String text;
        private int pos;

        JsonObjectReader(String text) { this.text = text; }

        Map<String, String> readFlatObject() {
            Map<String, String> out = new LinkedHashMap<>();
            expect('{');
            if (peek() == '}') {
                ++pos;
                return finish(out);
            }
            while (true) {
                String key = readString();
                expect(':');
                out.put(key, readScalar());
                char next = next();
                if (next == '}') return finish(out);
                if (next != ',') throw error("expected ',' or '}'");
            }
        }

        private Map<String, String> finish(Map<String, String> out) {
            skipSpace();
            if (pos != text.length()) throw error("text after the object");
            return out;
        }

        private String readScalar() {
            char c = peek();
            if (c == '"') return readString();
            if (text.startsWith("true", pos)) return literal("true");
            if (text.startsWith("false", pos)) return literal("false");
            if (c == '-' || (c >= '0' && c <= '9')) return readNumber();
            throw error("expected a string, boolean or number");
        }

        private String literal(String word) {
            pos += word.length();
            return word;
        }

        private String readNumber() {
            int start = pos;
            while (pos < text.length() && "+-0123456789.eE".indexOf(text.charAt(pos)) >= 0) ++pos;
            String number = text.substring(start, pos);
            try {
                Double.parseDouble(number);
            } catch (NumberFormatException e) {
                throw error("bad number " + number);
            }
            return number;
        }

        private String readString() {
            expect('"');
            StringBuilder out = new StringBuilder();
            while (true) {
                if (pos >= text.length()) throw error("unterminated string");
                char c = text.charAt(pos++);
                if (c == '"') return out.toString();
                if (c != '\\') {
                    out.append(c);
                    continue;
                }
                out.append(readEscape());
            }
        }

        private char readEscape() {
            if (pos >= text.length()) throw error("unterminated escape");
            char c = text.charAt(pos++);
            switch (c) {
                case '"': return '"';
                case '\\': return '\\';
                case '/': return '/';
                case 'b': return '\b';
                case 'f': return '\f';
                case 'n': return '\n';
                case 'r': return '\r';
                case 't': return '\t';
                case 'u': return readUnicodeEscape();
                default: throw error("bad escape \\" + c);
            }
        }

        private char readUnicodeEscape() {
            if (pos + 4 > text.length()) throw error("short \\u escape");
            try {
                char c = (char) Integer.parseInt(text.substring(pos, pos + 4), 16);
                pos += 4;
                return c;
            } catch (NumberFormatException e) {
                throw error("bad \\u escape");
            }
        }

        private void expect(char c) {
            if (next() != c) throw error("expected '" + c + "'");
        }

        private char next() {
            char c = peek();
            ++pos;
            return c;
        }

        private char peek() {
            skipSpace();
            if (pos >= text.length()) throw error("unexpected end");
            return text.charAt(pos);
        }

        private void skipSpace() {
            while (pos < text.length() && " \t\r\n".indexOf(text.charAt(pos)) >= 0) ++pos;
        }

        private IllegalArgumentException error(String what) {
            return new IllegalArgumentException(what + " at offset " + pos);
        }
    }
}
