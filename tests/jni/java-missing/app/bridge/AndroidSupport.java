package app.bridge;

import java.util.ArrayList;
import java.util.List;

/**
 * A reduced bridge class for tests of a Java part that lacks methods: no
 * getAppVersionName and no control methods except takeCalls; getUniId throws.
 */
public final class AndroidSupport {
    private AndroidSupport() {}

    private static final List<String> calls = new ArrayList<>();

    /** Records the call, then fails as a broken platform service would. */
    public static synchronized String getUniId() {
        calls.add("{\"method\":\"getUniId\",\"args\":[]}");
        throw new IllegalStateException("no device id on this platform");
    }

    /** Returns the recorded call lines and forgets them. */
    public static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }
}
